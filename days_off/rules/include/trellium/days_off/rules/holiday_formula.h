// A formula of the year, as a rules file gives a day that a law states by a formula: the Japanese
// equinox days are the days of March and September that
//
//   20.8431 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)
//   23.2488 + 0.242194 * (year - 1980) - floor((year - 1980) / 4)
//
// give, their fractions dropped, for 1980 to 2099.
//
// A formula holds decimal numbers, the word `year`, + - * / (with the usual precedence, and a
// minus before a number or a parenthesis), parentheses and floor( ). Division is exact; floor
// drops the fraction towards minus infinity. A formula is at most kLongestFormula characters long
// and nests parentheses and signs at most kDeepestFormula deep: a law's formula is a line, and
// one without end would take the reader's stack or the machine's time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trellium::days_off {

inline constexpr std::size_t kLongestFormula = 1000;
inline constexpr int kDeepestFormula = 40;

class YearFormula {
  public:
    // One step of the formula as a stack machine runs it.
    struct Step {
        enum class Op { kNumber, kYear, kAdd, kSubtract, kMultiply, kDivide, kNegate, kFloor };
        Op op;
        double number = 0;  // kNumber
    };

    // The formula of a text; nullopt when the text is none, with `why` naming the word that is
    // wrong.
    static std::optional<YearFormula> read(std::string_view text, std::string& why);

    // The value for the year; nullopt when the formula divides by zero.
    std::optional<double> valueIn(int year) const;

    // The formula as it was written, for messages.
    const std::string& text() const { return text_; }

  private:
    std::vector<Step> steps_;
    std::string text_;
};

}  // namespace trellium::days_off
