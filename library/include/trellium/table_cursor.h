// A cursor on the days-off table, as the library methods hand it to one another.
#pragma once

#include <memory>
#include <utility>

namespace trellium {

// The open state of a cursor. Only the library makes one; its destructor closes the cursor.
class CursorState {
  public:
    virtual ~CursorState() = default;
};

// A cursor on the days-off table: closed, or open on it. A cursor is opened only by
// Library::IsOpenDaysOffTable and belongs to the variable that holds it; closing it (or letting
// the variable end) releases the table. Close every cursor before closing the library handle.
class TableCursor {
  public:
    TableCursor() = default;
    TableCursor(TableCursor&&) noexcept = default;
    TableCursor& operator=(TableCursor&&) noexcept = default;
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;
    ~TableCursor() = default;

    bool isOpen() const { return state_ != nullptr; }
    void close() { state_.reset(); }

    // For the library: the state of an open cursor, and the opening itself.
    CursorState* state() const { return state_.get(); }
    void attach(std::unique_ptr<CursorState> state) { state_ = std::move(state); }

  private:
    std::unique_ptr<CursorState> state_;
};

}  // namespace trellium
