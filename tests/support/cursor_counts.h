// The cursors a library object holds open on the days-off table, read through the library's
// test-only interface: of a library opened by name as well as of one built into the test. A
// Library that the library did not make fails the test.
#pragma once

#include <gtest/gtest.h>

#include "library/src/cursor_counts.h"
#include "trellium/library.h"

namespace trellium::testing {

inline const detail::CursorCounts* cursorCountsOf(const Library& library) {
    const auto* counts = dynamic_cast<const detail::CursorCounts*>(&library);
    EXPECT_NE(counts, nullptr) << "this Library keeps no count of its cursors";
    return counts;
}

// How many cursors the library object holds open now; -1 when it keeps no count.
inline int openCursors(const Library& library) {
    const auto* counts = cursorCountsOf(library);
    return counts != nullptr ? counts->openCursorCount() : -1;
}

// The most cursors the library object held open at once; -1 when it keeps no count.
inline int peakCursors(const Library& library) {
    const auto* counts = cursorCountsOf(library);
    return counts != nullptr ? counts->peakCursorCount() : -1;
}

}  // namespace trellium::testing
