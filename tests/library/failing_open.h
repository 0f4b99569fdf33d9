// A library object on a real DAYS-OFF.DB whose opens a test can count, and from a chosen open on
// make fail: the table is moved away just before that open, so the open meets a missing file the
// way it would in use, while a cursor opened before keeps reading the table it opened.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "library/src/library_impl.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"

namespace trellium::testing {

class FailingOpenTest : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_EQ(lib.openCursorCount(), 0);
        EXPECT_LE(lib.peakCursorCount(), 2);
    }

    // Open number n (counted from 1) and every open after it fail.
    void failFromOpen(int n) { failFrom_ = n; }
    // How many opens were tried.
    int opens() const { return opens_; }

    WorkingDirectory dir;
    RecordingHost host;
    detail::LibraryImpl lib{host, days_off::ReadOptions{.path = "DAYS-OFF.DB",
                                                        .busyTimeoutMs = 2000,
                                                        .readLimit = std::chrono::seconds(5),
                                                        .beforeOpen = [this] { beforeOpen(); }}};

  private:
    void beforeOpen() {
        if (++opens_ == failFrom_) {
            std::filesystem::rename(dir.tablePath(), dir.path() / "DAYS-OFF.DB.moved");
        }
    }

    int opens_ = 0;
    int failFrom_ = 0;
};

}  // namespace trellium::testing
