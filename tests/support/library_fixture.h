// The work-day library opened by name, exactly as the programs open it, working in a temporary
// directory that holds the days-off table of the test.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/cursor_counts.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_host.h"
#include "trellium/calendar/date.h"
#include "trellium/library_handle.h"

namespace trellium::testing {

// The date that month/day/year text names; fails the test when it names none.
inline Date D(std::string_view text) {
    const auto date = dateFromText(text);
    EXPECT_TRUE(date.has_value()) << text;
    return date.value_or(Date{});
}

class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(handle.open("Trellium", host)) << handle.error(); }
    void TearDown() override {
        // Whatever a test did, every cursor the library opened is closed again.
        if (handle.isOpen()) {
            EXPECT_EQ(openCursors(*handle), 0);
        }
    }
    Library& lib() { return *handle; }

    WorkingDirectory dir;
    RecordingHost host;
    LibraryHandle handle;
};

}  // namespace trellium::testing
