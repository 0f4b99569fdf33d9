// How many cursors on the days-off table a library object holds open: bookkeeping for the tests
// that check every cursor is closed again. No work-day method and no program reads it, so it is
// no part of the installed interface; every library object the library makes has it.
#pragma once

namespace trellium::detail {

class CursorCounts {
  public:
    // How many cursors on the days-off table are open now.
    virtual int openCursorCount() const = 0;
    // The most that were open at once since the library object was made.
    virtual int peakCursorCount() const = 0;

  protected:
    ~CursorCounts() = default;
};

}  // namespace trellium::detail
