#include "call_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "batch_input.h"
#include "batch_runner.h"
#include "byte_scans.h"
#include "library_methods.h"
#include "trellium/library_handle.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

using Json = nlohmann::ordered_json;

bool typedOnCommandLine(const Parameter& p) {
    return p.type != Type::kCursor;
}

// "CalcWorkDayNum cdTheDate [siWorkDayNum] [sNonWorkDayType]": by-reference arguments may be
// left off at the end.
std::string usageOf(const Method& method) {
    std::string usage(method.name);
    for (const Parameter& p : method.parameters) {
        if (!typedOnCommandLine(p)) {
            continue;
        }
        usage += ' ';
        usage += p.mode == Mode::kByReference ? "[" + std::string(p.name) + "]" : p.name;
    }
    return usage;
}

const Method& methodNamed(const std::string& name) {
    if (const Method* method = findMethod(name)) {
        return *method;
    }
    throw UsageError("no library method is named " + text::inQuotes(name) +
                     "; workdays call --list lists them");
}

// What a method takes and gives, worked out once: the parameters typed on the command line, in
// order; whether a cursor is opened for the call; and the by-reference arguments that it gives
// back, each with the "<TAB>name=" before it.
struct CallShape {
    struct GivenBack {
        std::size_t index;
        Type type;
        std::string label;
    };

    explicit CallShape(const Method& m)
        : method(m), usage(usageOf(m)), opensCursor(m.takesOpenCursor()) {
        for (std::size_t i = 0; i < m.parameters.size(); ++i) {
            const Parameter& p = m.parameters[i];
            if (!typedOnCommandLine(p)) {
                continue;
            }
            typed.push_back(i);
            if (p.mode == Mode::kByReference) {
                givenBack.push_back({i, p.type, "\t" + std::string(p.name) + "="});
                // Room for the label, copied whole, and a date or number; a text adds its size.
                answerBound += kLabelRoom + kValueRoom;
            }
        }
        for (GivenBack& given : givenBack) {
            given.label.reserve(kLabelRoom);  // readable up to kLabelRoom bytes from its start
        }
    }

    // The most bytes a label takes, which is copied as this many: every parameter name is shorter.
    static constexpr std::size_t kLabelRoom = 32;
    // The most bytes a date, a small integer, blank or a logical takes.
    static constexpr std::size_t kValueRoom = 10;

    const Method& method;
    const std::string usage;
    const bool opensCursor;
    std::vector<std::size_t> typed;
    std::vector<GivenBack> givenBack;
    // The most bytes an answer line takes besides its texts: the result, the given-back arguments
    // and the line end.
    std::size_t answerBound = kValueRoom + 1;
};

// The most words a line of arguments is read into: one more than any method takes, which is
// enough to name the word that is one too many.
constexpr std::size_t kMostWords = kMostParameters + 1;

// Puts the argument typed for parameter i, of type T, into its slot, keeping a text's storage.
template <Type T>
void readArgumentOf(std::string_view name, std::size_t i, std::string_view text,
                    CallArguments& args) {
    if constexpr (T == Type::kDate) {
        args.dates[i] = dateArgument(name, text, kCallDates);
    } else if constexpr (T == Type::kSmallInt) {
        args.smallInts[i] = smallIntArgument(name, text);
    } else if constexpr (T == Type::kText) {
        args.texts[i].assign(text);
    }
}

// A by-reference argument of type T left off starts as 0, the empty text or blank.
template <Type T>
void startArgumentOf(std::size_t i, CallArguments& args) {
    if constexpr (T == Type::kDate) {
        args.dates[i] = Date{};
    } else if constexpr (T == Type::kSmallInt) {
        args.smallInts[i] = 0;
    } else if constexpr (T == Type::kText) {
        args.texts[i].clear();
    }
}

// Calls f with the type as a constant (std::integral_constant<Type, T>): the parameter list
// is read at run time, and each step of one type is written once, for the typed calls too.
template <typename F>
void withType(Type type, F&& f) {
    switch (type) {
        case Type::kDate:
            return f(std::integral_constant<Type, Type::kDate>{});
        case Type::kSmallInt:
            return f(std::integral_constant<Type, Type::kSmallInt>{});
        case Type::kText:
            return f(std::integral_constant<Type, Type::kText>{});
        case Type::kLogical:
            return f(std::integral_constant<Type, Type::kLogical>{});
        case Type::kCursor:
            return f(std::integral_constant<Type, Type::kCursor>{});
    }
}

void readArgument(const Parameter& p, std::size_t i, std::string_view text, CallArguments& args) {
    withType(p.type, [&](auto t) { readArgumentOf<t()>(p.name, i, text, args); });
}

void startArgument(const Parameter& p, std::size_t i, CallArguments& args) {
    withType(p.type, [&](auto t) { startArgumentOf<t()>(i, args); });
}

UsageError missingArgument(const CallShape& shape, const Parameter& p) {
    return UsageError(std::string(p.name) + " is missing; usage: " + shape.usage);
}

UsageError oneArgumentTooMany(const CallShape& shape, std::string_view word) {
    return UsageError(text::inQuotes(word) + " is one argument too many; usage: " + shape.usage);
}

// The arguments in parameter order, from the `count` words typed (of which `words` holds the
// first kMostWords), into `args`, whose storage a batch keeps from line to line. Throws
// UsageError.
void readArguments(const CallShape& shape, const std::string_view* words, std::size_t count,
                   CallArguments& args) {
    std::size_t next = 0;
    for (const std::size_t i : shape.typed) {
        const Parameter& p = shape.method.parameters[i];
        if (next < count) {
            readArgument(p, i, words[next++], args);
        } else if (p.mode == Mode::kByReference) {
            startArgument(p, i, args);
        } else {
            throw missingArgument(shape, p);
        }
    }
    if (next < count) {
        throw oneArgumentTooMany(shape, words[next]);
    }
}

// Runs the call, its result left in `args`; false when it could not run because the cursor it
// takes failed to open (the library has shown why). Every cursor is closed again before this
// returns. Kept inline, as callAndPrint is: a batch runs both for every line.
[[gnu::always_inline]] inline bool call(Library& lib, const CallShape& shape, CallArguments& args) {
    if (shape.opensCursor && !lib.IsOpenDaysOffTable(args.cursor)) {
        return false;
    }
    shape.method.invoke(lib, args);
    args.cursor.close();
    return true;
}

// --- plain text: the result, then name=value for each by-reference parameter, tab-separated;
// blank is the word blank, as it is typed. Texts show their control characters as escapes, so an
// answer is always one line.

// Room in the output for answers written straight into it: the output is made longer ahead of
// them, a large step at a time, and cut back to what they took when the space is done with.
class AnswerSpace {
  public:
    explicit AnswerSpace(std::string& out) : out_(out), used_(out.size()) {}
    AnswerSpace(const AnswerSpace&) = delete;
    AnswerSpace& operator=(const AnswerSpace&) = delete;
    ~AnswerSpace() { out_.resize(used_); }

    // Where at least n more bytes may be written.
    char* room(std::size_t n) {
        if (out_.size() - used_ < n) {
            out_.resize(used_ + std::max(n, kStep));
        }
        return out_.data() + used_;
    }
    // The bytes written up to `end` are kept.
    void keep(const char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }
    // Appends the text after what is kept.
    void append(std::string_view text) {
        out_.resize(used_);
        out_.append(text);
        used_ = out_.size();
    }
    // Appends the text after what is kept, with its control characters as escapes.
    void appendEscaped(std::string_view text) {
        out_.resize(used_);
        text::appendEscaped(out_, text);
        used_ = out_.size();
    }

  private:
    static constexpr std::size_t kStep = 64 * 1024;
    std::string& out_;
    std::size_t used_;
};

// Copies a few bytes with moves of fixed size where it can.
inline char* copyShort(char* to, std::string_view text) {
    const std::size_t n = text.size();
    const char* from = text.data();
    if (n >= 8 && n <= 16) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    } else {
        std::memcpy(to, from, n);
    }
    return to + n;
}

// One answer line written into the space, which has room for `bound` bytes of it.
class AnswerWriter {
  public:
    AnswerWriter(AnswerSpace& space, std::size_t bound)
        : space_(space), bound_(bound), at_(space.room(bound)) {}
    AnswerWriter(const AnswerWriter&) = delete;
    AnswerWriter& operator=(const AnswerWriter&) = delete;
    ~AnswerWriter() { space_.keep(at_); }

    void put(char c) { *at_++ = c; }
    void put(std::string_view text) { at_ = copyShort(at_, text); }
    // A label, readable for CallShape::kLabelRoom bytes, copied whole.
    void putLabel(const std::string& label) {
        std::memcpy(at_, label.data(), CallShape::kLabelRoom);
        at_ += label.size();
    }
    void put(SmallInt n) {
        if (n >= 0 && n < 100) {
            // Both digits are written; the first alone stands for a number below ten, and what
            // comes next writes over the second.
            std::memcpy(at_, kTwoDigits.data() + 2 * n, 2);
            at_ += n < 10 ? 1 : 2;
            return;
        }
        unsigned digits = static_cast<unsigned>(n);
        if (n < 0) {
            *at_++ = '-';
            digits = static_cast<unsigned>(-static_cast<int>(n));
        }
        at_ = std::to_chars(at_, at_ + 5, digits).ptr;
    }
    void put(const Date& date) {
        if (date.isBlank()) {
            put(kBlankWord);
        } else {
            put(std::string_view(date.text()));
        }
    }
    // A text, with its control characters as escapes.
    void putText(const std::string& text) {
        if (putShortPrintable(text)) {
            return;
        }
        if (text::isPrintableAscii(text)) {
            put(text);
            return;
        }
        space_.keep(at_);
        space_.appendEscaped(text);
        at_ = space_.room(bound_);
    }

  private:
    // Sixteen bytes at a time: a text of up to sixteen bytes of which every one lies from blank
    // to tilde is copied in one move, which writes sixteen bytes; false for any other text, which
    // is left to be written byte by byte. The storage of a string holds at least sixteen bytes
    // (its characters, more room and the closing NUL), all of them readable; only the text's own
    // are looked at and kept.
    bool putShortPrintable(const std::string& text) {
        const std::size_t n = text.size();
        if (n > 16 || text.capacity() < 15 || !copyIfPrintable16(at_, text.data(), n)) {
            return false;
        }
        at_ += n;
        return true;
    }

    static constexpr std::array<char, 200> kTwoDigits = [] {
        std::array<char, 200> digits{};
        for (int i = 0; i < 100; ++i) {
            digits[static_cast<std::size_t>(2 * i)] =
                static_cast<char>(i < 10 ? '0' + i : '0' + i / 10);
            digits[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return digits;
    }();

    AnswerSpace& space_;
    const std::size_t bound_;
    char* at_;
};

// The result of type T, as plain text.
template <Type T>
void putResultOf(AnswerWriter& line, const CallArguments& args) {
    if constexpr (T == Type::kDate) {
        line.put(args.resultDate);
    } else if constexpr (T == Type::kSmallInt) {
        if (args.resultSmallInt) {
            line.put(*args.resultSmallInt);
        } else {
            line.put(kBlankWord);
        }
    } else if constexpr (T == Type::kText) {
        line.putText(args.resultText);
    } else {
        // A logical; no method answers a cursor.
        line.put(args.resultLogical ? std::string_view("true") : std::string_view("false"));
    }
}

// The by-reference argument i, of type T, as plain text.
template <Type T>
void putArgumentOf(AnswerWriter& line, std::size_t i, const CallArguments& args) {
    if constexpr (T == Type::kDate) {
        line.put(args.dates[i]);
    } else if constexpr (T == Type::kSmallInt) {
        line.put(args.smallInts[i]);
    } else if constexpr (T == Type::kText) {
        line.putText(args.texts[i]);
    }
}

void putResult(AnswerWriter& line, Type type, const CallArguments& args) {
    withType(type, [&](auto t) { putResultOf<t()>(line, args); });
}

void putArgument(AnswerWriter& line, Type type, std::size_t i, const CallArguments& args) {
    withType(type, [&](auto t) { putArgumentOf<t()>(line, i, args); });
}

// The room an answer's text takes: its size, and at least the sixteen bytes that a short one is
// copied as.
std::size_t textRoom(const std::string& text) {
    return std::max<std::size_t>(text.size(), 16);
}

// Room for the plain-text answer of a call that ran: every text slot is counted, whether the
// method gives it back or not, which is never less than the answer takes and needs no look at
// the parameters.
std::size_t answerRoom(const CallShape& shape, const CallArguments& args) {
    std::size_t bound = shape.answerBound + textRoom(args.resultText);
    for (const std::string& text : args.texts) {
        bound += textRoom(text);
    }
    return bound;
}

// Writes the plain-text answer of a call that ran.
void writeText(AnswerSpace& space, const CallShape& shape, const CallArguments& args) {
    AnswerWriter line(space, answerRoom(shape, args));
    putResult(line, shape.method.result, args);
    for (const CallShape::GivenBack& given : shape.givenBack) {
        line.putLabel(given.label);
        putArgument(line, given.type, given.index, args);
    }
    line.put('\n');
}

// --- JSON: dates as M/D/YYYY text, blank as null, small integers as numbers, logicals as true
// or false.

Json jsonOf(const Date& date) {
    return date.isBlank() ? Json(nullptr) : Json(date.text());
}

Json jsonOfArgument(Type type, std::size_t i, const CallArguments& args) {
    switch (type) {
        case Type::kDate:
            return jsonOf(args.dates[i]);
        case Type::kSmallInt:
            return args.smallInts[i];
        case Type::kText:
            return args.texts[i];
        case Type::kLogical:
        case Type::kCursor:
            break;
    }
    return nullptr;
}

Json jsonOfResult(Type type, const CallArguments& args) {
    switch (type) {
        case Type::kDate:
            return jsonOf(args.resultDate);
        case Type::kSmallInt:
            return args.resultSmallInt ? Json(*args.resultSmallInt) : Json(nullptr);
        case Type::kText:
            return args.resultText;
        case Type::kLogical:
        case Type::kCursor:
            break;
    }
    return args.resultLogical;
}

std::string asJson(const CallShape& shape, const CallArguments& args, bool ran,
                   const std::vector<ShownBox>& boxes) {
    Json object;
    // A call that could not run has no result.
    object["result"] = ran ? jsonOfResult(shape.method.result, args) : Json(nullptr);
    for (const CallShape::GivenBack& given : shape.givenBack) {
        object[std::string(shape.method.parameters[given.index].name)] =
            jsonOfArgument(given.type, given.index, args);
    }
    Json shown = Json::array();
    for (const ShownBox& box : boxes) {
        shown.push_back({{"kind", box.kind}, {"title", box.title}, {"text", box.text}});
    }
    object["boxes"] = std::move(shown);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// How the arguments of a line are read and its plain-text answer written: through the parameter
// list, as here, or typed for the method's shape (TypedCall).
struct ListedSteps {
    static void read(const CallShape& shape, const std::string_view* words, std::size_t count,
                     CallArguments& args) {
        readArguments(shape, words, count, args);
    }
    static void write(AnswerSpace& space, const CallShape& shape, const CallArguments& args) {
        writeText(space, shape, args);
    }
};

// One call with its answer put in the space, in plain text as Steps writes it; the status of
// that call.
template <typename Steps>
[[gnu::always_inline]] inline ExitStatus callAndPrint(Library& lib, const CallShape& shape,
                                                      CallArguments& args, bool json,
                                                      ConsoleHost& host, AnswerSpace& space) {
    const std::size_t boxesBefore = host.shownCount();
    if (json) {
        host.keepBoxes();  // the object lists them
    }
    const bool ran = call(lib, shape, args);
    const bool boxShown = host.shownCount() != boxesBefore;
    if (json) {
        space.append(asJson(shape, args, ran, host.takeBoxes()));
    } else if (!ran) {
        AnswerWriter(space, 1).put('\n');
    } else {
        Steps::write(space, shape, args);
    }
    return boxShown ? kFailed : kRan;
}

// A parameter typed on the command line as the program knows it when it is built: its type and
// whether the method gives it back.
struct Slot {
    Type type;
    bool givenBack;
};

// The reading and the plain-text writing of one call of a method whose shape is known when the
// program is built, so that a batch line is read and written without looking at the parameters
// one by one: the same steps as readArguments and writeText, each argument read and written as
// they read and write one of its type. Only for methods that take no cursor, whose typed
// parameters are then all of them, in order.
template <Type Result, Slot... Slots>
class TypedCall {
  public:
    static constexpr std::size_t kCount = sizeof...(Slots);
    static constexpr std::array<Slot, kCount> kSlots{Slots...};

    static bool fits(const Method& method) {
        if (method.result != Result || method.parameters.size() != kCount) {
            return false;
        }
        for (std::size_t i = 0; i < kCount; ++i) {
            const Parameter& p = method.parameters[i];
            if (p.type != kSlots[i].type || (p.mode == Mode::kByReference) != kSlots[i].givenBack) {
                return false;
            }
        }
        return true;
    }

    static void read(const CallShape& shape, const std::string_view* words, std::size_t count,
                     CallArguments& args) {
        readEach(shape, words, count, args, std::make_index_sequence<kCount>{});
        if (count > kCount) {
            throw oneArgumentTooMany(shape, words[kCount]);
        }
    }

    static void write(AnswerSpace& space, const CallShape& shape, const CallArguments& args) {
        AnswerWriter line(space, answerRoom(shape, args));
        putResultOf<Result>(line, args);
        writeEach(line, shape, args, std::make_index_sequence<kCount>{});
        line.put('\n');
    }

  private:
    template <std::size_t I>
    static void readOne(const CallShape& shape, const std::string_view* words, std::size_t count,
                        CallArguments& args) {
        constexpr Slot kSlot = kSlots[I];
        if (I < count) {
            readArgumentOf<kSlot.type>(shape.method.parameters[I].name, I, words[I], args);
        } else if constexpr (kSlot.givenBack) {
            startArgumentOf<kSlot.type>(I, args);
        } else {
            throw missingArgument(shape, shape.method.parameters[I]);
        }
    }

    template <std::size_t... I>
    static void readEach(const CallShape& shape, const std::string_view* words, std::size_t count,
                         CallArguments& args, std::index_sequence<I...>) {
        (readOne<I>(shape, words, count, args), ...);
    }

    template <std::size_t... I>
    static void writeEach(AnswerWriter& line, const CallShape& shape, const CallArguments& args,
                          std::index_sequence<I...>) {
        std::size_t label = 0;
        const auto putGivenBack = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            if constexpr (kSlots[J].givenBack) {
                line.putLabel(shape.givenBack[label++].label);
                putArgumentOf<kSlots[J].type>(line, J, args);
            }
        };
        (putGivenBack(std::integral_constant<std::size_t, I>{}), ...);
    }
};

// One line's call: its arguments read from the `count` words (of which `words` holds the first
// kMostWords) and its answer put in the space, as Steps reads and writes them; throws UsageError.
using LineCall = ExitStatus (*)(Library& lib, const CallShape& shape, const std::string_view* words,
                                std::size_t count, CallArguments& args, bool json,
                                ConsoleHost& host, AnswerSpace& space);

template <typename Steps>
ExitStatus callLine(Library& lib, const CallShape& shape, const std::string_view* words,
                    std::size_t count, CallArguments& args, bool json, ConsoleHost& host,
                    AnswerSpace& space) {
    Steps::read(shape, words, count, args);
    return callAndPrint<Steps>(lib, shape, args, json, host, space);
}

template <typename... Calls>
LineCall firstFitting(const Method& method) {
    LineCall found = nullptr;
    ((found = found == nullptr && Calls::fits(method) ? &callLine<Calls> : found), ...);
    return found != nullptr ? found : &callLine<ListedSteps>;
}

// The line call typed for the shape of the method, one of those that the library's methods
// have; for the methods that take a cursor, the one that goes through the parameter list.
LineCall lineCallOf(const Method& method) {
    constexpr Type kDate = Type::kDate;
    constexpr Type kSmallInt = Type::kSmallInt;
    constexpr Slot date{kDate, false};
    constexpr Slot smallInt{kSmallInt, false};
    constexpr Slot text{Type::kText, false};
    constexpr Slot smallIntBack{kSmallInt, true};
    constexpr Slot textBack{Type::kText, true};
    return firstFitting<TypedCall<kSmallInt, date>,                            // counts
                        TypedCall<kDate, date>,                                // month ends
                        TypedCall<kSmallInt, date, smallIntBack, textBack>,    // numbering
                        TypedCall<kDate, date, smallIntBack, textBack>,        // same day
                        TypedCall<kDate, text, text, smallInt, textBack>,      // by month
                        TypedCall<kSmallInt, date, smallInt>,                  // previous
                        TypedCall<kSmallInt, smallInt, smallInt>,              // last of month
                        TypedCall<kDate, date, smallInt, textBack>,            // n-th day
                        TypedCall<kDate, date, smallInt, smallInt, textBack>,  // previous date
                        TypedCall<kSmallInt, date, date>>(method);             // between
}

// One argument list a line, for one method. A line is read where it stands: its words are views
// into it (or, for a quoted word holding "", into storage kept from line to line), its arguments
// go to slots kept from line to line, and its answer is written straight into the output, so
// that a line costs no new storage.
class CallAnswerer final : public LineAnswerer {
  public:
    CallAnswerer(Library& lib, const Method& method, bool json)
        : lib_(lib), shape_(method), json_(json), call_(lineCallOf(method)) {}

    ExitStatus answer(std::string_view line, ConsoleHost& host, std::string& out) override {
        AnswerSpace space(out);
        return answer(line, host, space);
    }

    ExitStatus answerLines(std::string_view text, std::size_t& number, ConsoleHost& host,
                           std::string& out) override {
        AnswerSpace space(out);
        return forEachLine(text, number, host, [&](std::string_view line, bool tooLong) {
            if (tooLong) {
                host.report(kLineTooLong);
                AnswerWriter(space, 1).put('\n');
                return kUsageError;
            }
            return answer(line, host, space);
        });
    }

  private:
    ExitStatus answer(std::string_view line, ConsoleHost& host, AnswerSpace& space) {
        try {
            if (!words_.read(line)) {
                throw UsageError(std::string(words_.why()));
            }
            return call_(lib_, shape_, words_.data(), words_.count(), args_, json_, host, space);
        } catch (const UsageError& e) {
            host.report(e.text());
            AnswerWriter(space, 1).put('\n');
            return kUsageError;
        }
    }

    Library& lib_;
    const CallShape shape_;
    bool json_;
    const LineCall call_;
    // The first kMostWords words, and how many the line holds: a word too many is named.
    FirstWords<kMostWords> words_;
    CallArguments args_;
};

}  // namespace

ExitStatus runCall(const CallRequest& request, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    // The handle outlives the arguments: a cursor must be gone before its library is.
    LibraryHandle TrelliumLib;
    const CallShape shape(method);
    const std::vector<std::string_view> words(request.arguments.begin(), request.arguments.end());
    CallArguments args;
    readArguments(shape, words.data(), words.size(), args);
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    std::string answer;
    ExitStatus status = kRan;
    {
        AnswerSpace space(answer);
        status = callAndPrint<ListedSteps>(*TrelliumLib, shape, args, request.json, host, space);
    }
    out.append(answer);
    return status;
}

ExitStatus runCallBatch(const CallRequest& request, int in, ConsoleHost& host, Output& out) {
    const Method& method = methodNamed(request.method);
    const bool json = request.json;
    return runLibraryBatch(in, host, out, [&method, json](Library& lib) {
        return std::make_unique<CallAnswerer>(lib, method, json);
    });
}

void listMethods(Output& out) {
    std::string text;
    for (const Method& method : libraryMethods()) {
        text.append(method.name).append("(");
        for (std::size_t i = 0; i < method.parameters.size(); ++i) {
            const Parameter& p = method.parameters[i];
            text.append(i == 0 ? "" : "; ").append(p.name).append(": ");
            text.append(modeName(p.mode)).append(", ").append(typeName(p.type));
        }
        text.append(") -> ").append(typeName(method.result)).append("\n");
    }
    out.append(text);
}

}  // namespace trellium::workdays
