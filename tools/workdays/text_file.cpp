/*
 * Reading is handed to the text library; writing takes one of two ways, chosen by what the path
 * leads to. Links are resolved first, then an existing device or pipe is written in place, while a
 * regular or new file is built under a temporary name and renamed over the target.
 */
#include "text_file.h"

#include "trellium/text/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace trellium::workdays {

namespace fs = std::filesystem;

namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

// Writes every byte, going on after a short write; false with errno set on a failure.
bool writeAll(int fd, std::string_view text) {
    // If write takes 4 of 10 bytes, the next round offers the other 6. EINTR means nothing was
    // taken, so the same bytes are offered again.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A device or a pipe: written like a shell's redirection writes it.
bool writeInto(const fs::path& path, std::string_view text, std::string& why) {
    // Without O_CREAT, a path that has vanished since it was examined is an error, not a new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = "cannot open " + path.string() + ": " + errorText(errno);
        return false;
    }
    const bool written = writeAll(fd, text);
    // Saved because close may change errno; the write's error is the one reported when both fail.
    const int writeError = errno;
    if (::close(fd) != 0 && written) {
        why = "cannot write " + path.string() + ": " + errorText(errno);
        return false;
    }
    if (!written) {
        why = "cannot write " + path.string() + ": " + errorText(writeError);
        return false;
    }
    return true;
}

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t permittedByUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> readTextFile(const fs::path& path, std::string& why) {
    return text::readTextFile(path, why);
}

bool replaceFile(const fs::path& path, std::string_view text, std::string& why) {
    std::error_code error;
    fs::path target = path;
    // Renaming onto the link itself would replace the link and leave its target unchanged.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        target = fs::weakly_canonical(path, error);
        if (error) {
            why = "cannot follow the link " + path.string() + ": " + error.message();
            return false;
        }
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        why = path.string() + " is a folder";
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        return writeInto(target, text, why);
    }

    // Rename cannot cross file systems, hence the same folder; a bare "a.txt" gives the pattern
    // "./.a.txt.XXXXXX".
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        why = "cannot make a file in " + folder.string() + ": " + errorText(errno);
        return false;
    }
    const fs::path temporary(name.data());
    // The error number comes in by value, before close and unlink can change errno.
    auto abandon = [&](const std::string& what, int errorNumber) {
        ::close(fd);
        ::unlink(temporary.c_str());
        why = what + ": " + errorText(errorNumber);
        return false;
    };
    // mkostemp creates the file with mode 0600, so the mode is set explicitly; 07777 drops the
    // file type bits from st_mode.
    if (::fchmod(fd, exists ? (st.st_mode & 07777) : permittedByUmask()) != 0) {
        return abandon("cannot set the permissions of " + temporary.string(), errno);
    }
    if (!writeAll(fd, text)) {
        return abandon("cannot write " + path.string(), errno);
    }
    if (::fsync(fd) != 0) {
        return abandon("cannot write " + path.string(), errno);
    }
    // Not left to abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int closeError = errno;
        ::unlink(temporary.c_str());
        why = "cannot write " + path.string() + ": " + errorText(closeError);
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        why = "cannot put the new " + path.string() + " in place: " + errorText(renameError);
        return false;
    }
    return true;
}

}  // namespace trellium::workdays
