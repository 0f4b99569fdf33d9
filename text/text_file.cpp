#include "trellium/text/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trellium::text {

namespace {

// A descriptor closed at the end of its scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

// Opened without waiting, so that a FIFO's open does not block; what it is is then told by the
// descriptor itself, which no rename between a look and the open can change.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& why) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        why = "is a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file (a FIFO, a device or a socket), and only a file is read";
        return std::nullopt;
    }
    const auto tooLarge = [&why] {
        why = "is larger than " + std::to_string(kLargestTextFile >> 20) +
              " MiB, more than a file of days off or of rules may be";
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(st.st_size) > kLargestTextFile) {
        return tooLarge();
    }
    // Read to the end the file reports, and no further than the bound, should it grow meanwhile;
    // a read that fails, at the start or midway, is a failure of the whole, never a shorter file.
    constexpr std::size_t kChunk = 64 * 1024;
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    for (;;) {
        if (text.size() > kLargestTextFile) {
            return tooLarge();
        }
        const std::size_t size = text.size();
        text.resize(size + kChunk);
        const ssize_t n = ::read(fd.get(), text.data() + size, kChunk);
        if (n < 0 && errno == EINTR) {
            text.resize(size);
            continue;
        }
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        text.resize(size + static_cast<std::size_t>(n));
        if (n == 0) {
            return text;
        }
    }
}

}  // namespace trellium::text
