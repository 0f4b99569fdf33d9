// The looks at a batch's bytes that are taken for every line: each form the compiler builds here
// against a plain reading of the same bytes, so that the portable forms, which other machines
// take, are checked on this one as well. The bytes around each boundary of sixteen, the line end
// itself, the control bytes and those from 0x80 up (negative as a signed char) are put at every
// place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/workdays/batch_input.h"
#include "tools/workdays/byte_scans.h"

namespace trellium::workdays {
namespace {

// Bytes next to those looked for, and those that a signed comparison reads differently from an
// unsigned one.
constexpr std::array<unsigned char, 14> kAwkwardBytes{0x00, 0x09, 0x0A, 0x0B, 0x0D, 0x1F, 0x20,
                                                      0x22, 0x7E, 0x7F, 0x80, 0x8A, 0xA0, 0xFF};

using LineEnd = const char* (*)(const char*, const char*);

std::vector<std::pair<std::string, LineEnd>> lineEndForms() {
    std::vector<std::pair<std::string, LineEnd>> forms{{"portable", &lineEndFromPortable},
                                                       {"the batches'", &lineEndFrom}};
#if defined(__SSE2__)
    forms.emplace_back("SSE2", &lineEndFromSse2);
#endif
    return forms;
}

TEST(ByteScansTest, EveryFormFindsTheFirstLineEnd) {
    for (const auto& [name, lineEnd] : lineEndForms()) {
        SCOPED_TRACE(name);
        for (std::size_t size = 1; size <= 40; ++size) {
            for (std::size_t lf = 0; lf <= size; ++lf) {
                for (const unsigned char other : kAwkwardBytes) {
                    // `lf` == size: no line end at all within the bytes looked at, though the
                    // byte just past them is one.
                    std::string bytes(size + 1, static_cast<char>(other == 0x0A ? 'x' : other));
                    bytes[size] = '\n';
                    if (lf < size) {
                        bytes[lf] = '\n';
                        if (lf + 1 < size) {
                            bytes[lf + 1] = '\n';  // a second one after it is not the first
                        }
                    }
                    const char* const begin = bytes.data();
                    const char* const end = begin + size;
                    const char* const found = std::find(begin, end, '\n');
                    const char* const expected = found == end ? nullptr : found;
                    ASSERT_EQ(lineEnd(begin, end), expected)
                        << size << " bytes, the line end at " << lf << ", else "
                        << static_cast<int>(other);
                }
            }
        }
    }
}

using CopyIfPrintable = bool (*)(char*, const char*, std::size_t);

std::vector<std::pair<std::string, CopyIfPrintable>> copyForms() {
    std::vector<std::pair<std::string, CopyIfPrintable>> forms{
        {"portable", &copyIfPrintable16Portable}, {"the batches'", &copyIfPrintable16}};
#if defined(__SSE2__)
    forms.emplace_back("SSE2", &copyIfPrintable16Sse2);
#endif
    return forms;
}

TEST(ByteScansTest, EveryFormCopiesAShortTextExactlyWhenEachOfItsBytesIsPrintable) {
    for (const auto& [name, copy] : copyForms()) {
        SCOPED_TRACE(name);
        for (std::size_t n = 0; n <= 16; ++n) {
            for (std::size_t at = 0; at < 16; ++at) {
                for (const unsigned char awkward : kAwkwardBytes) {
                    // A text of n bytes among sixteen readable ones, with the awkward byte at
                    // `at`, inside the text or after it, where it must not count.
                    std::array<char, 16> from{};
                    for (std::size_t i = 0; i < from.size(); ++i) {
                        from[i] = static_cast<char>(i < n ? 'a' + i : 0x01);
                    }
                    from[at] = static_cast<char>(awkward);
                    const std::string_view text(from.data(), n);
                    const bool printable = std::all_of(text.begin(), text.end(), [](char c) {
                        return static_cast<unsigned char>(c) >= 0x20 &&
                               static_cast<unsigned char>(c) <= 0x7E;
                    });
                    std::array<char, 16> to{};
                    to.fill('#');
                    const std::array<char, 16> untouched = to;
                    const bool copied = copy(to.data(), from.data(), n);
                    SCOPED_TRACE(std::to_string(n) + " bytes, " + std::to_string(awkward) + " at " +
                                 std::to_string(at));
                    ASSERT_EQ(copied, printable);
                    EXPECT_EQ(to, copied ? from : untouched);
                }
            }
        }
    }
}

// isOneWord looks at eight bytes at once as one number; whichever order a machine keeps the
// bytes of a number in, it must say what reading the line word by word says.
TEST(ByteScansTest, ALineIsOneWordAtOnceExactlyWhenItsWordsSayIt) {
    for (std::size_t size = 0; size <= 20; ++size) {
        for (std::size_t at = 0; at < std::max<std::size_t>(size, 1); ++at) {
            for (const unsigned char awkward : kAwkwardBytes) {
                std::string line(size, '7');
                if (at < size) {
                    line[at] = static_cast<char>(awkward);
                }
                LineWords words(line);
                std::string_view word;
                std::string unquoted;
                const bool wholeLine = words.next(word, unquoted) == LineWords::Read::kWord &&
                                       word == line &&
                                       words.next(word, unquoted) == LineWords::Read::kEnd &&
                                       line.find('"') == std::string::npos;
                const bool expected = size >= 8 && size <= 16 && wholeLine;
                EXPECT_EQ(LineWords::isOneWord(line), expected)
                    << size << " bytes, " << static_cast<int>(awkward) << " at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace trellium::workdays
