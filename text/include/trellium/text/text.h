// Rules for the texts of the table: which descriptions can be kept and shown line by line, and how
// a description that cannot is shown; and the small pieces of text work that the files of days off
// share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trellium::text {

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

// The text in double quotes, as a message names it: a text longer than kQuotedAtMost bytes by
// its start only, and its length, so that a message about a value of megabytes stays a line.
inline constexpr std::size_t kQuotedAtMost = 64;
std::string inQuotes(std::string_view text);

// The text without the UTF-8 byte-order mark that may begin it.
std::string_view withoutByteOrderMark(std::string_view text);

// The lines of the text without their line ends (LF or CRLF), a byte-order mark skipped. A text
// that ends with a line end has no empty line after it.
std::vector<std::string_view> linesOf(std::string_view text);

// 64-bit FNV-1a: a hash that is the same in every build and on every machine. Bytes given in
// pieces hash as they would in one, when each piece starts from the hash of those before.
inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ULL;
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aStart);

// The word in lower case (ASCII letters only; other bytes stay as they are).
std::string lowered(std::string_view word);

// The text without the blanks and tabs around it.
std::string_view trimmed(std::string_view text);

}  // namespace trellium::text
