// The program's own texts are UTF-8 in std::string, the library's and the days-off module's alike;
// Qt's are QString. Every place that shows one of them in a window reads it the same way.
#pragma once

#include <QString>
#include <string_view>

namespace trellium::gui {

// The UTF-8 text as a QString, whole: a NUL inside it is kept as a character.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace trellium::gui
