#include "trellium/library_handle.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/days_off_fixture.h"
#include "tests/support/library_fixture.h"
#include "tests/support/recording_host.h"

namespace trellium::testing {
namespace {

bool isLoaded(const std::filesystem::path& file) {
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module != nullptr) {
        dlclose(module);
    }
    return module != nullptr;
}

TEST(LibraryHandle, OpensTheLibraryByNameAndItAnswers) {
    WorkingDirectory dir;
    dir.writeTable(kExampleRows);
    RecordingHost host;
    LibraryHandle lib;
    ASSERT_TRUE(lib.open("Trellium", host)) << lib.error();
    TableCursor cursor;
    ASSERT_TRUE(lib->IsOpenDaysOffTable(cursor));
    EXPECT_EQ(lib->IsNonWorkDay(cursor, D("5/6/1995")), "Saturday");
    EXPECT_EQ(lib->IsNonWorkDay(cursor, D("5/29/1995")), "Memorial Day");
    EXPECT_EQ(lib->IsNonWorkDay(cursor, D("5/30/1995")), "FALSE");
    cursor.close();
    EXPECT_TRUE(host.boxes.empty());
}

TEST(LibraryHandle, BoxesGoToTheHostThatOpenedIt) {
    WorkingDirectory dir;  // no table here
    RecordingHost first;
    RecordingHost second;
    LibraryHandle a;
    LibraryHandle b;
    ASSERT_TRUE(a.open("Trellium", first));
    ASSERT_TRUE(b.open("Trellium", second));
    TableCursor cursor;
    EXPECT_FALSE(a->IsOpenDaysOffTable(cursor));
    EXPECT_EQ(first.boxes, std::vector<Box>{kTableStopBox});
    EXPECT_TRUE(second.boxes.empty());
}

std::size_t openDescriptorCount() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

TEST(LibraryHandle, ClosingReleasesTheLibrary) {
    RecordingHost host;
    const std::filesystem::path file = TRELLIUM_LIBRARY_FILE;
    const std::size_t descriptors = openDescriptorCount();
    {
        LibraryHandle lib;
        ASSERT_TRUE(lib.open("Trellium", host));
        EXPECT_TRUE(isLoaded(file));
        lib.close();
        EXPECT_FALSE(lib.isOpen());
        EXPECT_FALSE(isLoaded(file));
        // A closed handle opens again.
        ASSERT_TRUE(lib.open("Trellium", host));
        // The library stays while any handle holds it.
        LibraryHandle second;
        ASSERT_TRUE(second.open("Trellium", host));
        lib.close();
        EXPECT_TRUE(isLoaded(file));
        EXPECT_EQ(openCursors(*second), 0);
    }
    EXPECT_FALSE(isLoaded(file));
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

// The loader knows a loaded file by the name it was opened under. A handle that opens another
// file gets that file, never one that an earlier handle loaded: not while that one is still held,
// nor after a handle that shared it has closed.
TEST(LibraryHandle, OpensTheFileItNamesWhileAnotherIsHeld) {
    WorkingDirectory dir;  // no table here
    RecordingHost host;
    const std::vector<std::filesystem::path> fakes{FAKE_LIBRARY_DIR};
    LibraryHandle held;
    ASSERT_TRUE(held.open("Trellium", host)) << held.error();
    {
        LibraryHandle shared;
        ASSERT_TRUE(shared.open("Trellium", host)) << shared.error();
    }
    const std::vector<std::pair<const char*, const char*>> others{
        {"OldVersion", "interface version"},
        {"NoEntry", "entry point missing"},
    };
    for (const auto& [name, reason] : others) {
        LibraryHandle other;
        EXPECT_FALSE(other.open(name, host, fakes)) << name;
        EXPECT_NE(other.error().find(reason), std::string::npos) << name << ": " << other.error();
    }
    TableCursor cursor;
    EXPECT_FALSE(held->IsOpenDaysOffTable(cursor));  // no table here: the held one still answers
    EXPECT_EQ(host.boxes, std::vector<Box>{kTableStopBox});
}

TEST(LibraryHandle, FailedOpens) {
    RecordingHost host;
    const std::vector<std::filesystem::path> fakes{FAKE_LIBRARY_DIR};
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> dirs;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"NoSuchLibrary", LibraryHandle::defaultDirectories(), "not found"},
        {"NoEntry", fakes, "entry point missing"},
        {"OldVersion", fakes, "interface version"},
        {"../bin/Trellium", LibraryHandle::defaultDirectories(), "not a library name"},
        {"", LibraryHandle::defaultDirectories(), "not a library name"},
        {"Trellium", fakes, "not found"},
    };
    for (const auto& c : cases) {
        LibraryHandle lib;
        EXPECT_FALSE(lib.open(c.name, host, c.dirs)) << c.name;
        EXPECT_FALSE(lib.isOpen());
        EXPECT_NE(lib.error().find(c.reason), std::string::npos) << c.name << ": " << lib.error();
    }
    EXPECT_TRUE(host.boxes.empty());  // the caller reports a failed open, not the loader
}

TEST(LibraryHandle, NeverLoadsFromTheWorkingDirectory) {
    WorkingDirectory dir;
    std::filesystem::copy_file(TRELLIUM_LIBRARY_FILE, dir.path() / "libPlanted.so");
    RecordingHost host;
    LibraryHandle lib;
    EXPECT_FALSE(lib.open("Planted", host));
    // Not even when the working directory is named as a relative directory.
    EXPECT_FALSE(lib.open("Planted", host, {".", ""}));
    EXPECT_TRUE(lib.open("Planted", host, {dir.path()}));
}

// A group, or an account with that primary group, made for the test and taken away again.
class Made {
  public:
    Made(std::string make, std::string unmake) : unmake_(std::move(unmake)) {
        made_ = std::system((make + " >/dev/null 2>&1").c_str()) == 0;
    }
    ~Made() {
        if (made_) {
            [[maybe_unused]] const int rc = std::system((unmake_ + " >/dev/null 2>&1").c_str());
        }
    }
    bool made() const { return made_; }

  private:
    std::string unmake_;
    bool made_ = false;
};

// Whether the account, its identity taken in a child process, may open the library of the folder.
bool opensAs(const char* account, const std::filesystem::path& folder, std::string& why) {
    const passwd* user = ::getpwnam(account);
    if (user == nullptr) {
        why = "no such account";
        return false;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 ||
            ::setuid(user->pw_uid) != 0) {
            ::_exit(3);
        }
        RecordingHost host;
        LibraryHandle lib;
        const bool opened = lib.open("Shared", host, {folder});
        const std::string error = lib.error();
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], error.data(), error.size());
        ::_exit(opened ? 0 : 1);
    }
    ::close(pipeFds[1]);
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        why.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that its group may write is loaded only when the group is its owner's own: no other
// account is listed in it, and none has it as its primary group, since such an account may write
// what the group may too. Shown with an account whose group lists nobody, before and after a
// second account is made with the same primary group.
TEST(LibraryHandle, RefusesAFileThatAnotherAccountOfItsGroupMayWrite) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making accounts and taking their identity take root";
    }
    const std::string tag = std::to_string(::getpid());
    const std::string group = "trellium-g" + tag;
    const std::string owner = "trellium-a" + tag;
    const std::string other = "trellium-b" + tag;
    const Made madeGroup("groupadd " + group, "groupdel " + group);
    ASSERT_TRUE(madeGroup.made()) << "groupadd failed";
    const Made madeOwner("useradd -M -N -s /usr/sbin/nologin -g " + group + " " + owner,
                         "userdel " + owner);
    ASSERT_TRUE(madeOwner.made()) << "useradd failed";
    const passwd* account = ::getpwnam(owner.c_str());
    ASSERT_NE(account, nullptr);

    // A folder the account may enter, that nobody else may write, holding its group-writable copy.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("trellium-shared-" + tag);
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    const std::filesystem::path library = folder / "libShared.so";
    std::filesystem::copy_file(TRELLIUM_LIBRARY_FILE, library);
    ASSERT_EQ(::chown(library.c_str(), account->pw_uid, account->pw_gid), 0);
    std::filesystem::permissions(library, std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);

    std::string why;
    EXPECT_TRUE(opensAs(owner.c_str(), folder, why)) << why;
    {
        const Made madeOther("useradd -M -N -s /usr/sbin/nologin -g " + group + " " + other,
                             "userdel " + other);
        ASSERT_TRUE(madeOther.made()) << "useradd failed";
        why.clear();
        EXPECT_FALSE(opensAs(owner.c_str(), folder, why));
        EXPECT_NE(why.find("which holds other users"), std::string::npos) << why;
    }
    why.clear();
    EXPECT_TRUE(opensAs(owner.c_str(), folder, why)) << why;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trellium::testing
