#include "console_host.h"

#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

constexpr std::string_view kErrorTitle = "Error";

// A box is one line, whatever its text holds: line ends and other control characters are written
// as escapes, so that a script can read the boxes line by line and the terminal gets no commands.
void appendOneLine(std::string& line, std::string_view text) {
    line += text::escapeControls(text);
}

}  // namespace

void ConsoleHost::msgStop(std::string_view title, std::string_view text) {
    show("stop", title, text);
}

void ConsoleHost::errorShow(std::string_view text) {
    show("error", kErrorTitle, text);
}

void ConsoleHost::show(std::string_view kind, std::string_view title, std::string_view text) {
    if (keeping_) {
        boxes_.push_back({std::string(kind), std::string(title), std::string(text)});
    }
    ++shownCount_;
    writeBox(title, text);
}

void ConsoleHost::report(std::string_view text) {
    std::string line = prefix();
    appendOneLine(line, text);
    writeLine(line);
}

std::vector<ShownBox> ConsoleHost::takeBoxes() {
    keeping_ = false;
    std::vector<ShownBox> taken;
    taken.swap(boxes_);
    return taken;
}

void ConsoleHost::writeBox(std::string_view title, std::string_view text) {
    std::string line = prefix();
    appendOneLine(line, title);
    line += ": ";
    appendOneLine(line, text);
    writeLine(line);
}

std::string ConsoleHost::prefix() const {
    return lineNumber_ == 0 ? std::string() : "line " + std::to_string(lineNumber_) + ": ";
}

void ConsoleHost::writeLine(std::string line) {
    line.push_back('\n');
    if (collected_ != nullptr) {
        collected_->append(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), err_);
    }
}

void ConsoleHost::passOn(const std::string& lines) {
    if (!lines.empty()) {
        std::fwrite(lines.data(), 1, lines.size(), err_);
    }
}

bool openLibrary(LibraryHandle& handle, ConsoleHost& host) {
    if (openTrellium(handle, host)) {
        return true;
    }
    host.report("the library: " + handle.error());
    return false;
}

}  // namespace trellium::workdays
