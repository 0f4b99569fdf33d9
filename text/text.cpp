/*
 * Checks and rewrites texts as bytes and as UTF-8 code points. The UTF-8 check, the search for
 * control characters and the escaping share one strict decoder, and printable ASCII skips it,
 * since such a text holds neither a bad sequence nor a control character. Nothing here keeps state
 * between calls. The functions that give string views point into the caller's bytes, so those
 * bytes must outlive the result.
 */
#include "trellium/text/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace trellium::text {

namespace {

// The code point of the UTF-8 sequence at text[i] and its length; nullopt when the bytes there
// are no well-formed sequence.
struct CodePoint {
    unsigned value;
    std::size_t length;
};

// The caller must pass an i below text.size(), as the lead byte is read unchecked. A nullopt says
// nothing about how many bytes are bad, so callers that go on step by one byte.
std::optional<CodePoint> decodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return CodePoint{lead, 1};
    }
    std::size_t length = 0;
    unsigned min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size()) {
        return std::nullopt;
    }
    // The shift leaves just the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    unsigned code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // A value below min was written with more bytes than it needs: C0 80 decodes to 0, under 0x80,
    // and is refused, so a NUL or a line end cannot slip by in a longer form. Surrogates and
    // values past U+10FFFF are no characters either.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return CodePoint{code, length};
}

bool isControl(unsigned code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += prefix;
    // Runs from the highest digit down, so leading zeros are kept: 0x85 in four digits takes the
    // shifts 12, 8, 4 and 0 and gives 0085.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

}  // namespace

bool isPrintableAscii(std::string_view text) {
    // The bytes are compared as the numbers 0 to 255, whatever the signedness of char.
    for (const unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            return false;
        }
    }
    return true;
}

bool isUtf8Text(std::string_view text) {
    if (isPrintableAscii(text)) {
        return true;
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto code = decodeAt(text, i);
        // A NUL decodes well, so it has to be refused by its value.
        if (!code || code->value == 0) {
            return false;
        }
        i += code->length;
    }
    return true;
}

bool holdsControlCharacter(std::string_view text) {
    if (isPrintableAscii(text)) {
        return false;
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto code = decodeAt(text, i);
        if (!code) {
            ++i;  // not UTF-8 at all; isUtf8Text tells that apart
            continue;
        }
        // C2 85 counts here as U+0085, while a lone byte 85 fails to decode and was stepped over
        // above.
        if (isControl(code->value)) {
            return true;
        }
        i += code->length;
    }
    return false;
}

std::string escapeControls(std::string_view text) {
    // Most texts are printable ASCII and stay as they are.
    if (isPrintableAscii(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto code = decodeAt(text, i);
        if (!code) {
            // One byte is escaped and decoding starts afresh at the next, so a good character
            // after a broken sequence survives: E2 82 41 becomes \xe2\x82A.
            appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        if (!isControl(code->value)) {
            out.append(text.substr(i, code->length));
        } else if (code->value == '\n') {
            out += "\\n";
        } else if (code->value == '\r') {
            out += "\\r";
        } else if (code->value == '\t') {
            out += "\\t";
        } else if (code->value < 0x80) {
            appendHex(out, "\\x", code->value, 2);
        } else {
            appendHex(out, "\\u", code->value, 4);
        }
        i += code->length;
    }
    return out;
}

void appendEscaped(std::string& out, std::string_view text) {
    if (isPrintableAscii(text)) {
        out.append(text);
    } else {
        out.append(escapeControls(text));
    }
}

std::string inQuotes(std::string_view text) {
    if (text.size() <= kQuotedAtMost) {
        return '"' + std::string(text) + '"';
    }
    // Cut where a character begins, so that what is shown stays UTF-8.
    std::size_t end = kQuotedAtMost;
    // Reading text[end] is within bounds because the text is longer than kQuotedAtMost. With a
    // three-byte character at bytes 63 to 65, byte 64 is a continuation, so end moves to 63 and
    // the whole character is left out.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return '"' + std::string(text.substr(0, end)) + "...\" (" + std::to_string(text.size()) +
           " bytes in all)";
}

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return text;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    text = withoutByteOrderMark(text);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further line end, end is npos and substr takes all that remains. "a\r\n\nb"
        // gives "a", "" and "b"; a CR elsewhere than at a line's end stays in the line.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be
        // sign-extended and flip the upper bits of the hash too. The product wraps modulo 2^64, as
        // the hash intends.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string lowered(std::string_view word) {
    std::string low(word);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace trellium::text
