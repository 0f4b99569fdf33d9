// The host of the command-line tool: every box the library or the calculation shows becomes one
// line "TITLE: TEXT" on standard error, the error box being titled "Error".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/host_services.h"
#include "trellium/library_handle.h"

namespace trellium::workdays {

struct ShownBox {
    std::string kind;  // "stop" or "error"
    std::string title;
    std::string text;
};

class ConsoleHost final : public HostServices {
  public:
    explicit ConsoleHost(std::FILE* err = stderr) : err_(err) {}
    // A host whose lines are collected in `lines` instead of written, for a part of a batch that
    // another thread answers; its lines are passed on in their place afterwards.
    explicit ConsoleHost(std::string* lines) : err_(nullptr), collected_(lines) {}

    void msgStop(std::string_view title, std::string_view text) override;
    void errorShow(std::string_view text) override;

    // In a batch, the number of the input line being answered: every line written from now on
    // begins "line N: ". 0 for none.
    void setLineNumber(std::size_t number) { lineNumber_ = number; }
    // A line of the tool's own on standard error, not a box.
    void report(std::string_view text);

    // Whether any box was shown since the host was made.
    bool anyBoxShown() const { return shownCount_ > 0; }
    // How many boxes were shown since the host was made.
    std::size_t shownCount() const { return shownCount_; }
    // From now on, until takeBoxes(), the boxes shown are kept as well as written. A host keeps
    // none unless asked, so that a batch that shows a box on every line stays as small as it
    // started.
    void keepBoxes() { keeping_ = true; }
    // The boxes shown since keepBoxes(), in the order shown; they are kept no more.
    std::vector<ShownBox> takeBoxes();
    // Writes lines that another host collected, as they are; only a host that writes its lines
    // passes on those of others.
    void passOn(const std::string& lines);

  private:
    void show(std::string_view kind, std::string_view title, std::string_view text);
    void writeBox(std::string_view title, std::string_view text);
    std::string prefix() const;
    void writeLine(std::string line);

    std::FILE* err_;
    std::string* collected_ = nullptr;
    std::size_t lineNumber_ = 0;
    bool keeping_ = false;
    std::vector<ShownBox> boxes_;
    std::size_t shownCount_ = 0;
};

// Opens the work-day library into the handle. When that fails, shows the library's stop box and
// says on one more line why (the path refused, or where it was looked for).
[[nodiscard]] bool openLibrary(LibraryHandle& handle, ConsoleHost& host);

}  // namespace trellium::workdays
