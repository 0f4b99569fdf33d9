// Text in Windows-1252, the code page in which older Windows calendar programs write files that
// are not UTF-8, made UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace trellium::text {

// The bytes read as Windows-1252, written as UTF-8: ASCII as it is; 0x80 to 0x9F where
// Windows-1252 places its signs there (€, the typographic quotes and dashes, Š, Ž, Œ and the
// like), the five it leaves undefined as the C1 controls of those numbers; 0xA0 to 0xFF as in
// Latin-1. utf8OfWindows1252("caf\xE9 \x80") == "café €".
std::string utf8OfWindows1252(std::string_view bytes);

}  // namespace trellium::text
