#include "trellium/text/case_blind.h"

namespace trellium::text {

namespace {

// The small letter of a capital of the two-byte range of UTF-8 (U+0080 to U+07FF).
char32_t smallOf(char32_t c) {
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;  // Latin-1, Greek, Cyrillic А to Я
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;  // Cyrillic Ѐ to Џ
    }
    if (c == 0x386) {
        return 0x3AC;  // Ά
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 0x25;  // Έ Ή Ί
    }
    if (c == 0x38C || c == 0x38E || c == 0x38F) {
        return c + (c == 0x38C ? 0x40 : 0x3F);  // Ό Ύ Ώ
    }
    if (c == 0x3C2) {
        return 0x3C3;  // final sigma
    }
    if (c == 0x178) {
        return 0xFF;  // Ÿ
    }
    // Latin Extended-A pairs a capital with the small letter after it, at even places from
    // U+0100, at odd places in U+0139 to U+0148 and U+0179 to U+017E.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F && (c % 2 == 1) == oddCapitals) {
        return c + 1;
    }
    return c;
}

}  // namespace

std::string caseFolded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 'A' && lead <= 'Z') {
            folded += static_cast<char>(lead - 'A' + 'a');
            continue;
        }
        const bool twoBytes = lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoBytes) {
            folded += text[i];
            continue;
        }
        const char32_t small =
            smallOf(((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu));
        folded += static_cast<char>(0xC0 | (small >> 6));
        folded += static_cast<char>(0x80 | (small & 0x3F));
        ++i;
    }
    return folded;
}

bool holdsInAnyCase(std::string_view text, std::string_view part) {
    return caseFolded(text).find(caseFolded(part)) != std::string::npos;
}

}  // namespace trellium::text
