// Two looks at the bytes of a batch that are taken for every line: finding a line's end, and
// copying a short text that needs no escapes. Each comes in two forms that give the same answer
// and write the same bytes: one that takes sixteen bytes in one step with SSE2, on machines whose
// compiler targets it (every x86-64), and a portable one for every other machine (ARM, POWER,
// IBM Z, x86 without SSE2). The batches take the first form the compiler can build; the tests
// hold the two against each other, so that the portable form is checked on x86-64 too.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trellium::workdays {

// The first LF from `at` on, which comes before `end`; nullptr where none does.
inline const char* lineEndFromPortable(const char* at, const char* end) {
    return static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
}

// Whether each of the first n bytes at `from` (n at most 16) lies from blank to tilde; when they
// do, the sixteen bytes from `from`, all of which must be readable, are copied to `to`, which has
// room for sixteen. Only the first n of them are the text's: what is written after it goes over
// the rest.
inline bool copyIfPrintable16Portable(char* to, const char* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    std::memcpy(to, from, 16);
    return true;
}

#if defined(__SSE2__)
// lineEndFromPortable. Most lines are short: the sixteen bytes from `at` are looked at in one step
// where there are that many.
inline const char* lineEndFromSse2(const char* at, const char* end) {
    if (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto ends =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        if (ends != 0) {
            return at + std::countr_zero(ends);
        }
        at += 16;
    }
    return lineEndFromPortable(at, end);
}

// copyIfPrintable16Portable, with the sixteen bytes looked at and copied in one move each.
inline bool copyIfPrintable16Sse2(char* to, const char* from, std::size_t n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    // Blank to tilde: above 0x1F as a signed byte, which leaves out 0x80 and above, and not 0x7F.
    const unsigned printable =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)))) &
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F))));
    const unsigned own = (1u << n) - 1;
    if ((printable & own) != own) {
        return false;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    return true;
}
#endif

// The forms the batches take.
inline const char* lineEndFrom(const char* at, const char* end) {
#if defined(__SSE2__)
    return lineEndFromSse2(at, end);
#else
    return lineEndFromPortable(at, end);
#endif
}

inline bool copyIfPrintable16(char* to, const char* from, std::size_t n) {
#if defined(__SSE2__)
    return copyIfPrintable16Sse2(to, from, n);
#else
    return copyIfPrintable16Portable(to, from, n);
#endif
}

}  // namespace trellium::workdays
