// The contrast of two colours as WCAG 2 measures it, for the checks that a text reads: level AA
// asks at least 4.5:1 for text.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace trellium::testing {

// The relative luminance of an sRGB colour.
inline double luminance(QColor colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// From 1 (the same colour) to 21 (black on white).
inline double contrast(QColor a, QColor b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

inline constexpr double kTextContrast = 4.5;

}  // namespace trellium::testing
