/*
 * Turns the text of a formula, such as floor(year / 4), into a list of steps once, then runs those
 * steps on a stack for a given year. The reader appends each operation after its operands, so
 * precedence and grouping are settled by the order of the steps, and running them needs neither.
 * The first wrong word ends the reading: false is handed up through the nested calls and the
 * reason reaches the caller. Running counts on this, since it pops operands without looking
 * whether they are there, and only a formula read to its end is sure to have left them.
 */
#include "trellium/days_off/rules/holiday_formula.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "rule_words.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

using Op = YearFormula::Step::Op;

// Reads a formula by recursive descent into the steps of a stack machine:
//   sum     = product { ("+" | "-") product }
//   product = factor { ("*" | "/") factor }
//   factor  = "-" factor | number | "year" | "floor" "(" sum ")" | "(" sum ")"
class FormulaReader {
  public:
    FormulaReader(std::string_view text, std::vector<YearFormula::Step>& steps)
        : text_(text), steps_(steps) {}

    // "" when the whole text is a formula; otherwise what is wrong.
    std::string read() {
        // sum() returns true at the first character it cannot use, so what is left over must be
        // looked for here: "2 year" reads the 2 and is then refused at year.
        if (sum()) {
            skipBlanks();
            if (at_ < text_.size()) {
                fail("nothing more belongs to the formula here");
            }
        }
        return why_;
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    // Blanks are skipped even when c is not found, so after a miss at_ stands on the next word or
    // sign, which is where fail() quotes from.
    bool takes(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // The word or sign that begins here, for a message.
    std::string_view wordHere() const {
        std::size_t end = at_;
        while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) {
            ++end;
        }
        // At least one character is taken, so that a sign such as * is quoted too; at the end of
        // the text the result is empty.
        return text_.substr(at_, std::max(end, at_ + 1) - at_);
    }
    bool fail(const std::string& what) {
        why_ = at_ < text_.size() ? text::inQuotes(text::escapeControls(wordHere())) + ": " + what
                                  : "the formula ends too soon: " + what;
        return false;
    }
    // The ) that ends a value in parentheses.
    bool closes() { return takes(')') || fail("a ) is missing here"); }

    // Each step is added as soon as its right operand is read, which groups from the left: 10 - 4
    // - 3 becomes 10, 4, subtract, 3, subtract and gives 3, not 9.
    bool sum() {
        if (!product()) {
            return false;
        }
        for (;;) {
            if (takes('+')) {
                if (!product()) {
                    return false;
                }
                steps_.push_back({Op::kAdd});
            } else if (takes('-')) {
                if (!product()) {
                    return false;
                }
                steps_.push_back({Op::kSubtract});
            } else {
                return true;
            }
        }
    }

    // Binds tighter than sum(), which calls it for each operand: 20 + year / 4 becomes 20, year,
    // 4, divide, add.
    bool product() {
        if (!factor()) {
            return false;
        }
        for (;;) {
            if (takes('*')) {
                if (!factor()) {
                    return false;
                }
                steps_.push_back({Op::kMultiply});
            } else if (takes('/')) {
                if (!factor()) {
                    return false;
                }
                steps_.push_back({Op::kDivide});
            } else {
                return true;
            }
        }
    }

    // Each parenthesis and sign goes one level deeper; past kDeepestFormula the formula is
    // refused, where reading on would go as deep into the stack.
    bool factor() {
        if (++depth_ > kDeepestFormula) {
            return fail("the formula nests deeper than " + std::to_string(kDeepestFormula) +
                        " parentheses and signs");
        }
        const bool read = factorAtDepth();
        // Coming back up frees the level, so (1) + (2) + (3) counts as deep as (1) alone. A
        // failure above leaves depth_ raised, which does not matter as the reading ends there.
        --depth_;
        return read;
    }

    bool factorAtDepth() {
        if (takes('-')) {
            if (!factor()) {
                return false;
            }
            // The sign belongs to the factor alone: -year / 4 negates the year first and then
            // divides.
            steps_.push_back({Op::kNegate});
            return true;
        }
        if (takes('(')) {
            // Parentheses leave no step of their own; the steps inside them simply come before the
            // operation that uses their value.
            return sum() && closes();
        }
        skipBlanks();
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            return number();
        }
        const std::string_view word = wordHere();
        // The whole run of letters and digits is compared, so years or year4 is refused instead of
        // being read as year with something after it.
        if (text::lowered(word) == "year") {
            at_ += word.size();
            steps_.push_back({Op::kYear});
            return true;
        }
        if (text::lowered(word) == "floor") {
            at_ += word.size();
            if (!takes('(')) {
                return fail("floor takes its value in parentheses: floor(year / 4)");
            }
            if (!sum() || !closes()) {
                return false;
            }
            steps_.push_back({Op::kFloor});
            return true;
        }
        return fail("a formula holds numbers, year, + - * /, parentheses and floor( )");
    }

    bool number() {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
            ++at_;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
        if (error != std::errc() || end != text_.data() + at_) {
            // All digits and points are gathered first, so 1.2.3 is refused as one number; going
            // back to its start makes the message quote the number and not what follows it.
            at_ = start;
            return fail("no number is written so");
        }
        steps_.push_back({Op::kNumber, value});
        return true;
    }

    std::string_view text_;
    std::vector<YearFormula::Step>& steps_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string why_;
};

}  // namespace

std::optional<YearFormula> YearFormula::read(std::string_view text, std::string& why) {
    if (text.size() > kLongestFormula) {
        why = "the formula is " + std::to_string(text.size()) + " characters long, more than the " +
              std::to_string(kLongestFormula) + " a formula may be";
        return std::nullopt;
    }
    YearFormula formula;
    // A failed reading may leave some steps behind; they go with the local formula, so the caller
    // gets a whole formula or none.
    why = FormulaReader(text, formula.steps_).read();
    if (!why.empty()) {
        return std::nullopt;
    }
    formula.text_ = std::string(text);
    return formula;
}

// For 20 + year / 4 in 2024 the stack holds 20, 2024, 4, then 20, 506 after the division, and 526
// after the addition. A formula without steps has no value.
std::optional<double> YearFormula::valueIn(int year) const {
    std::vector<double> stack;
    for (const Step& step : steps_) {
        if (step.op == Op::kNumber || step.op == Op::kYear) {
            stack.push_back(step.op == Op::kYear ? year : step.number);
            continue;
        }
        if (step.op == Op::kNegate || step.op == Op::kFloor) {
            stack.back() = step.op == Op::kNegate ? -stack.back() : std::floor(stack.back());
            continue;
        }
        const double right = stack.back();
        stack.pop_back();
        double& left = stack.back();
        switch (step.op) {
            case Op::kAdd:
                left += right;
                break;
            case Op::kSubtract:
                left -= right;
                break;
            case Op::kMultiply:
                left *= right;
                break;
            case Op::kDivide:
                // Checked by hand because a floating-point division by zero would carry on with an
                // infinity or a NaN; the caller gets no value instead.
                if (right == 0) {
                    return std::nullopt;
                }
                left /= right;
                break;
            default:
                break;
        }
    }
    return stack.empty() ? std::nullopt : std::optional<double>(stack.back());
}

}  // namespace trellium::days_off
