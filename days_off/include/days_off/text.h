// Rules for the texts of the table: which descriptions can be kept and shown line by line, and how
// a description that cannot is shown.
#pragma once

#include <string>
#include <string_view>

namespace trellium::days_off {

// Only the characters from blank to tilde: a text that needs no further look.
bool isPrintableAscii(std::string_view text);

// Well-formed UTF-8 without NUL bytes, as SQLite text and the forms expect.
bool isUtf8Text(std::string_view text);

// Whether the text holds a control character: a byte below 0x20 (line ends and tabs included),
// DEL, or one of the C1 controls U+0080 to U+009F. Such a character would break an answer that
// takes one line, or reach a terminal as a command.
bool holdsControlCharacter(std::string_view text);

// The text as one line that is safe to show anywhere: control characters are written as escapes
// (\n, \r, \t, or \xHH; a C1 control as \u0085), and so are bytes that are no UTF-8. Every other
// character stays as it is.
std::string escapeControls(std::string_view text);

// Appends escapeControls(text) to out, without a copy of the text when it needs no escape.
void appendEscaped(std::string& out, std::string_view text);

// A description that import takes and every output can show as it is: UTF-8 with no control
// character.
inline bool isPlainDescription(std::string_view text) {
    return isUtf8Text(text) && !holdsControlCharacter(text);
}

}  // namespace trellium::days_off
