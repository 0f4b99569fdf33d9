// Reading a whole file a user names: a regular file is read whole; anything else is refused at
// once, saying what it is, before a FIFO could block the reader or a device feed it without end.
#include "trellium/text/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace trellium::text {
namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("trellium-text-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(TextFile, ReadsARegularFileAndRefusesEverythingElse) {
    const fs::path file = dir_ / "days-off.csv";
    std::ofstream(file) << "Day-Off Date,Description\n1995-07-04,Independence Day\n";
    const fs::path fifo = dir_ / "office.rules";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Its size says more than the bound; nothing of it is read.
    const fs::path large = dir_ / "large.ics";
    {
        const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kLargestTextFile) + 1), 0);
        ::close(fd);
    }
    struct Case {
        fs::path path;
        std::string why;  // "" when it is read
    };
    const std::vector<Case> cases{
        {file, ""},
        {fifo, "is not a regular file (a FIFO, a device or a socket), and only a file is read"},
        {"/dev/zero",
         "is not a regular file (a FIFO, a device or a socket), and only a file is read"},
        {dir_, "is a folder, not a file"},
        {large, "is larger than 256 MiB, more than a file of days off or of rules may be"},
        {dir_ / "missing.csv", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string why;
        const auto text = readTextFile(c.path, why);
        EXPECT_EQ(text.has_value(), c.why.empty());
        EXPECT_EQ(why, c.why);
        if (text) {
            EXPECT_EQ(*text, "Day-Off Date,Description\n1995-07-04,Independence Day\n");
        }
    }
}

}  // namespace
}  // namespace trellium::text
