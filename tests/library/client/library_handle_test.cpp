#include "trellium/library_handle.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace trellium::testing
