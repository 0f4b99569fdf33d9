// Texts compared in any case, as a person searching for a word compares them: "valentine" is
// found in "Valentine's Day", "ΠΆΣΧΑ" in "Πάσχα", "weihnacht" in "WEIHNACHTEN".
#pragma once

#include <string>
#include <string_view>

namespace trellium::text {

// The UTF-8 text with its capital letters made small: those of ASCII, of Latin-1 and Latin
// Extended-A, of Greek (with final sigma made sigma) and of Cyrillic. Other characters, and
// bytes that are no UTF-8, stay as they are.
std::string caseFolded(std::string_view text);

// Whether `text` holds `part`, in any case. An empty part is held by every text.
bool holdsInAnyCase(std::string_view text, std::string_view part);

}  // namespace trellium::text
