// workdays: the command-line front end over the work-day library, for scripts and batch work.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "add_command.h"
#include "arguments.h"
#include "batch_input.h"
#include "batch_runner.h"
#include "calc_command.h"
#include "call_command.h"
#include "console_host.h"
#include "days_off_arguments.h"
#include "days_off_export.h"
#include "days_off_generate.h"
#include "days_off_import.h"
#include "days_off_report.h"
#include "days_off_weekend.h"
#include "diff_command.h"
#include "exit_status.h"
#include "rules_argument.h"
#include "trellium/client/standard_streams.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

// What the command line asked for, filled in by the parser.
struct Request {
    // The parser writes the --json flag straight into this. The date and the number arrive in
    // calcWords, and dispatch copies them over once it has checked how many words were typed.
    CalcRequest calc;
    std::vector<std::string> calcWords;    // DATE [NUMBER], as typed
    // The dates stay text here. The parser checks only how many words there are, and dispatch
    // passes them on to runDiff unconverted.
    std::vector<std::string> diffDates;    // START END, as typed
    std::vector<std::string> addWords;     // DATE N, or the DATE of next and previous, as typed
    std::string roll;                      // --roll RULE, as typed
    bool json = false;                     // --json of add, next and previous
    std::vector<std::string> weekendDays;  // DAYS of days-off weekend, as typed
    bool batch = false;
    std::string jobs;  // --jobs N, as typed
    // Method name, arguments and the --json flag are all written here by the parser itself, so
    // dispatch passes it on without copying anything.
    CallRequest call;
    bool list = false;
    std::string csvPath;
    // Empty when no YEAR was typed, which dispatch turns into a list without a year. Otherwise
    // yearArgument makes the number of it.
    std::string year;
    // The --csv of days-off list. The --csv of days-off generate is not bound to this field, and
    // dispatch asks the parsed command for that one.
    bool csv = false;
};

// "workdays", "workdays calc", "workdays days-off import": the command that was typed, for the
// beginning of a message.
std::string commandPath(const CLI::App& app) {
    // Starts from the program's name and adds one name for each level of command that the parser
    // recognised. It also works after a failed parse, since it then stops at the last command that
    // was understood: "workdays days-off lst" gives "workdays days-off".
    std::string path = app.get_name();
    for (const CLI::App* sub = &app;;) {
        const auto chosen = sub->get_subcommands();
        if (chosen.empty()) {
            return path;
        }
        // At most the first chosen command is followed at each level, which is enough because both
        // levels that have commands are declared with require_subcommand(1).
        sub = chosen.front();
        path += " " + sub->get_name();
    }
}

// The word typed where a command was expected, when no command of that name exists: naming it
// helps more than saying that a command is missing.
std::optional<std::string> mistypedCommand(const CLI::App& app) {
    // Goes down to the deepest command the parser recognised, as the mistyped word is the one that
    // stood where that command's own subcommand should be.
    const CLI::App* last = &app;
    while (!last->get_subcommands().empty()) {
        last = last->get_subcommands().front();
    }
    // Without a filter get_subcommands gives the commands that were typed; with a filter that
    // accepts everything it gives the ones that are defined. A command with none defined, such as
    // diff, cannot have a mistyped command after it, so a surplus third date there keeps the
    // parser's own message.
    const bool takesCommands = !last->get_subcommands([](const CLI::App*) { return true; }).empty();
    const auto unparsed = last->remaining();
    if (!takesCommands || unparsed.empty()) {
        return std::nullopt;
    }
    // The first leftover word is the one to name: for "workdays clac 5/8/1995" that is "clac", and
    // the date after it is left over only because the command was not found.
    return unparsed.front();
}

// --jobs N of a command that takes --batch.
void addJobs(CLI::App& command, Request& r) {
    // The upper limit comes from the same constant that dispatch gives countArgument, so the help
    // and the check agree when it is changed.
    const std::string help = "With --batch: the number of processors that answer, 1 to " +
                             std::to_string(kMostJobs) +
                             "; by default as many as the process may use (taskset, a cgroup's "
                             "CPU quota), at most " +
                             std::to_string(kDefaultMostJobs);
    // Bound as text, so that the range check and its message come from countArgument in dispatch
    // and not from the parser's number conversion.
    command.add_option("--jobs", r.jobs, help)->type_name("N");
}

// Like the other add functions, this gives the parser references to fields of the request. The
// request must therefore stay where it is until the parse is over.
void addCalc(CLI::App& app, Request& r) {
    auto* calc = app.add_subcommand(
        "calc", "The calculation form's result for a date and an optional work-day number");
    // Takes no words at all as well as one or two, because --batch goes without them. Whether DATE
    // may be missing depends on that flag, so dispatch decides it after the parse.
    calc->add_option("DATE NUMBER", r.calcWords,
                     "The date, M/D/YYYY from " + entry::dateRangeText(" to ") +
                         ", and maybe a work-day number from " +
                         entry::workDayNumberRangeText(" to "))
        ->expected(0, 2);
    calc->add_flag("--json", r.calc.json,
                   "One JSON object: the fields by their paths on the form, label, notes and "
                   "notesShown");
    // One field serves the --batch of calc, diff, add and call. They cannot get in each other's
    // way, since the program accepts exactly one command a run.
    calc->add_flag("--batch", r.batch,
                   "Read DATE [NUMBER] lines from standard input; write one line an answer: the "
                   "eight fields and the notes, tab-separated (with --json, one object a line)");
    addJobs(*calc, r);
    calc->footer(
        "Examples:\n"
        "  workdays calc 5/8/1995\n"
        "  workdays calc 5/8/1995 1 --json\n"
        "  printf '5/8/1995\\n7/1/1995 3\\n' | workdays calc --batch");
}

void addDiff(CLI::App& app, Request& r) {
    auto* diff = app.add_subcommand(
        "diff", "The signed number of work days after START up to and including END");
    // Zero or one word also passes the parser. Without --batch dispatch then reports START or END
    // as missing, by the number of words it finds.
    diff->add_option("START END", r.diffDates, "The start and end dates, M/D/YYYY or blank")
        ->expected(0, 2);
    diff->add_flag("--batch", r.batch,
                   "Read START END pairs, one a line, from standard input; write one count a line");
    addJobs(*diff, r);
    diff->footer(
        "An empty line stands for a blank answer; the library's box goes to standard error.\n"
        "Examples:\n"
        "  workdays diff 5/1/1995 5/31/1995\n"
        "  printf '5/1/1995 5/31/1995\\n7/5/1995 6/30/1995\\n' | workdays diff --batch");
}

void addAdd(CLI::App& app, Request& r) {
    auto* add = app.add_subcommand(
        "add", "The date N work days after DATE (before it for a negative N), under a roll rule");
    // Both words go into one list, DATE first and N second, and dispatch tells them apart by their
    // place. The list may be empty here because a batch reads its pairs from standard input.
    add->add_option("DATE N", r.addWords,
                    "The date, M/D/YYYY from " + entry::dateRangeText(" to ") +
                        ", and the number of work days, a whole number that may be negative")
        ->expected(0, 2);
    // The rule is kept as typed, and dispatch has rollArgument turn it into a WorkDayRoll only
    // when the option was given. The default named in this help text is the one that dispatch
    // falls back on, so the two must change together.
    add->add_option("--roll", r.roll,
                    "What a DATE that is no work day becomes before the work days are counted: " +
                        std::string(kWorkDayRollList) + "; workday by default")
        ->type_name("RULE");
    add->add_flag("--json", r.json,
                  "One JSON object: result (the date, or null) and the boxes shown");
    add->add_flag("--batch", r.batch,
                  "Read DATE N lines from standard input; write one date a line (with --json, one "
                  "object a line)");
    addJobs(*add, r);
    add->footer(
        "workday, the spreadsheet's WORKDAY: DATE is not counted; N > 0 gives the N-th work day\n"
        "after it, N < 0 the N-th before it, 0 DATE itself. The other rules are numpy\n"
        "busday_offset's: DATE is first rolled to a work day (forward: the next; backward: the\n"
        "one before; modifiedfollowing and modifiedpreceding: so, unless that leaves its month,\n"
        "and then the other way; raise: DATE must be a work day), and N is counted from there.\n"
        "An answer outside " +
        entry::dateRangeText(" to ") +
        " is an empty line, and the box says why.\n"
        "Examples:\n"
        "  workdays add 5/26/1995 1\n"
        "  workdays add 7/4/1995 -3 --roll forward\n"
        "  printf '5/26/1995 1\\n7/1/1995 -1\\n' | workdays add --batch");
    // These two are add with a fixed N, and they fill the same addWords and json fields. They get
    // no --roll, --batch or --jobs, which is why dispatch looks those options up in a way that
    // allows for their absence. The first pair is spelled out to fix the element type, so that the
    // second can be plain braces.
    for (const auto& [name, what] : {std::pair{"next", "The first work day after DATE: add DATE 1"},
                                     {"previous", "The last work day before DATE: add DATE -1"}}) {
        auto* step = app.add_subcommand(name, what);
        // No word is let through so that the missing DATE is reported by dispatch, in the same
        // words as for add and calc.
        step->add_option("DATE", r.addWords,
                         "The date, M/D/YYYY from " + entry::dateRangeText(" to "))
            ->expected(0, 1);
        step->add_flag("--json", r.json,
                       "One JSON object: result (the date, or null) and the boxes shown");
    }
}

void addCall(CLI::App& app, Request& r) {
    auto* call = app.add_subcommand("call", "Call one library method by name");
    // Declared before ARG, so the first free word becomes the method's name and the rest its
    // arguments. It is not marked as required, because --list goes without it.
    call->add_option("METHOD", r.call.method, "The method's name, as workdays call --list shows");
    call->add_option("ARG", r.call.arguments,
                     "Its arguments in the library's order: dates M/D/YYYY or blank, small "
                     "integers in decimal, texts as given; by-reference ones may be left off");
    call->add_flag("--json", r.call.json,
                   "One JSON object: result, each by-reference parameter, and the boxes shown");
    call->add_flag("--batch", r.batch,
                   "Read one argument list a line from standard input (words in double quotes "
                   "may hold blanks)");
    addJobs(*call, r);
    // This flag stands alone: dispatch refuses it together with a method, arguments, --batch or
    // --json.
    call->add_flag("--list", r.list, "List the methods with their parameters");
    call->footer(
        "A table cursor is no argument: the cursor that IsNonWorkDay reads is opened with\n"
        "IsOpenDaysOffTable before the call and closed after it. Put -- before an argument\n"
        "that begins with a dash and is no number.\n"
        "Examples:\n"
        "  workdays call CalcWorkDayNum 5/8/1995\n"
        "  workdays call --json GetWorkDayDate 5/8/1995 23\n"
        "  printf '5/8/1995 1\\n5/8/1995 23\\n' | workdays call --batch GetWorkDayDate");
}

void addDaysOff(CLI::App& app, Request& r) {
    auto* daysOff = app.add_subcommand("days-off", "Make, list and check the days-off table");
    // Makes the parser refuse a bare "days-off", so dispatch can take the first chosen subcommand
    // without checking that there is one.
    daysOff->require_subcommand(1);

    // FILE is bound to the request, but the options below are declared without a variable.
    // Dispatch passes the parsed command itself to yearsArgument, zoneArgument and
    // eventFilterArgument to get at them.
    auto* import = daysOff->add_subcommand(
        "import", "Make DAYS-OFF.DB in the working directory from a CSV or iCalendar file");
    import
        ->add_option("FILE", r.csvPath,
                     "The CSV file (date M/D/YYYY or YYYY-MM-DD, description), or an iCalendar "
                     "file (.ics, or beginning with BEGIN:VCALENDAR)")
        ->required()
        ->check(CLI::ExistingFile);
    import->add_option("--from", "iCalendar only: the first year whose days are taken");
    import->add_option("--to", "iCalendar only: the last year whose days are taken");
    import->add_option("--zone", "iCalendar only: the zone in which times in UTC are counted");
    // TakeAll keeps the texts of repeated options together. Turning extra arguments off limits
    // each occurrence to one text, so in "--skip observance holidays.ics" the file name is not
    // swallowed as a second text to skip.
    for (const auto& [name, what] : {std::pair{"--only", "take only"}, {"--skip", "leave out"}}) {
        import->add_option(name)
            ->description(std::string("iCalendar only: ") + what +
                          " the events whose SUMMARY, DESCRIPTION or CATEGORIES hold the text, "
                          "in any case; may be given again")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false);
    }
    import->footer(
        "CSV: a header line is allowed; quote a description that holds a comma.\n"
        "iCalendar: every event gives a day off for each weekday it covers, its SUMMARY the\n"
        "description; repeating events are followed, cancelled ones left out. An event that\n"
        "repeats without end needs --from and --to. A time in UTC counts in the --zone given,\n"
        "else in the calendar's X-WR-TIMEZONE, else in this computer's zone.\n"
        "The old table is replaced only when every line is good.\n"
        "Examples:\n"
        "  workdays days-off import holidays.csv\n"
        "  workdays days-off import holidays.ics --from 2024 --to 2030\n"
        "  workdays days-off import holidays.ics --skip observance --zone Europe/Berlin");

    // Both of its arguments are unbound: dispatch reads them from the parsed command with flagged
    // and typed, by the names given here, "--ics" and "FILE". A renamed option has to be renamed
    // there too.
    auto* exporting = daysOff->add_subcommand(
        "export", "Write the table as an iCalendar file that calendar programs take");
    // Looks optional to the parser, but dispatch insists on it, so that its message can point to
    // list --csv for the other format.
    exporting->add_flag("--ics")->description("As iCalendar: one all-day event for each row");
    exporting->add_option("FILE", "The file to write; standard output when not given");
    exporting->footer(
        "The file is replaced only when the whole calendar has been written. Import reads it\n"
        "back into the same table.\n"
        "Examples:\n"
        "  workdays days-off export --ics days-off.ics\n"
        "  workdays days-off export --ics > days-off.ics");

    auto* generate = daysOff->add_subcommand(
        "generate", "Make the table's days off from a holiday rules file, for a span of years");
    // The transform runs during the parse and may replace the typed word, so dispatch reads the
    // transformed value. Being required, RULES has a value whenever dispatch runs, and dispatch
    // dereferences it without a test.
    generate->add_option("RULES")
        ->description(rulesArgumentHelp())
        ->required()
        ->transform(rulesArgument());
    // Import leaves its years optional, but here both are required. Dispatch relies on that when
    // it dereferences the result of yearsArgument for generate.
    generate->add_option("--from", "The first year")->required();
    generate->add_option("--to", "The last year")->required();
    generate->add_flag("--csv")->description(
        "Write the days as CSV to standard output, not to the table");
    // The parser accepts --merge together with --csv; dispatch refuses the pair, since one adds to
    // the table and the other leaves it alone.
    generate->add_flag("--merge")->description(
        "Add the days to the rows already there, leaving out the dates that are listed already");
    generate->footer(
        "A rule line is the day, a colon and its name:\n"
        "  December 25, weekend to nearest weekday: Christmas Day\n"
        "  third Monday of January, from 1986: Martin Luther King Jr. Day\n"
        "  Easter - 2: Good Friday\n"
        "  2012-10-30: Office closed\n"
        "Without --merge the table's rows are replaced.\n"
        "Examples:\n"
        "  workdays days-off generate us-federal --from 2024 --to 2030\n"
        "  workdays days-off generate office.rules --from 2025 --to 2025 --merge");

    auto* list = daysOff->add_subcommand("list", "The rows of the table in date order");
    // Kept as text for yearArgument, so that a bad year is reported as a usage error by dispatch.
    list->add_option("YEAR", r.year, "Only the rows of this year");
    list->add_flag("--csv", r.csv, "As a CSV file that import takes back");
    list->footer(
        "Examples:\n"
        "  workdays days-off list 1995\n"
        "  workdays days-off list --csv > days-off.csv");

    // Has no arguments and no branch of its own in dispatch, which runs it when the action is none
    // of the others. A new days-off command therefore needs its branch before that last line, or
    // it would run the check.
    daysOff->add_subcommand(
        "check",
        "Rows the library passes over or treats specially: unreadable dates, weekend rows, "
        "duplicates, empty descriptions");

    auto* weekend = daysOff->add_subcommand(
        "weekend",
        "Show the table's weekend, or set it: the days of the week that are no work days");
    // The -1 lifts the upper limit, so the days may come as separate words or as one. No word at
    // all is a valid request too: it shows the weekend instead of setting it.
    weekend
        ->add_option("DAYS", r.weekendDays,
                     "The days' names (Friday Saturday; fri,sat), or seven digits 0 and 1 "
                     "from Monday to Sunday, 1 for a weekend day (0000110)")
        ->expected(0, -1);
    weekend->footer(
        "A weekend is one to six days of the week; Saturday and Sunday unless the table says\n"
        "otherwise. Setting it keeps the rows; rows on its days then count nothing, and the\n"
        "check names them.\n"
        "Examples:\n"
        "  workdays days-off weekend\n"
        "  workdays days-off weekend Friday Saturday\n"
        "  workdays days-off weekend 0000001");
}

// With --batch a command reads what it works on (its dates, its arguments) from standard input,
// one line an answer; the same typed on the command line as well is a mistake.
void refuseTypedWithBatch(const std::vector<std::string>& typed, const char* what) {
    // Called before the batch starts, so the mistake is reported without a line of standard input
    // being read. The caller says in `what` which words it means, for the message.
    if (!typed.empty()) {
        throw UsageError(std::string("--batch reads its ") + what +
                         " from standard input, not from the command line");
    }
}

// Runs after a successful parse, so there is exactly one chosen command at the top. Mistakes that
// the parser cannot judge, mostly those that depend on --batch, are thrown as UsageError, which
// run turns into one line and the usage status.
ExitStatus dispatch(const CLI::App& app, Request& r, ConsoleHost& host, Output& out) {
    const auto chosen = app.get_subcommands().front();
    const std::string name = chosen->get_name();
    // The no-throw look-up gives nullptr for a command without --jobs, such as next or days-off.
    // The count tells an option that was typed from one that was merely declared.
    if (const CLI::Option* jobs = chosen->get_option_no_throw("--jobs");
        jobs != nullptr && jobs->count() > 0) {
        if (!r.batch) {
            throw UsageError("--jobs goes with --batch: it counts the processors of a batch");
        }
        // Set before the branches below, because it applies to whichever batch runner they start
        // and is not passed to them as an argument.
        setBatchJobs(countArgument("--jobs", r.jobs, "a number of jobs", kMostJobs));
    }
    if (name == "calc") {
        if (r.batch) {
            refuseTypedWithBatch(r.calcWords, "dates");
            return runCalcBatch(r.calc.json, STDIN_FILENO, host, out);
        }
        if (r.calcWords.empty()) {
            throw UsageError("DATE is missing");
        }
        r.calc.date = r.calcWords[0];
        // For "calc 5/8/1995 1" there are two words and workDayNum becomes "1". With the date
        // alone workDayNum keeps its initial value.
        if (r.calcWords.size() == 2) {
            r.calc.workDayNum = r.calcWords[1];
        }
        return runCalc(r.calc, host, out);
    }
    if (name == "diff") {
        // The batch comes before the test for missing words, as an empty list of dates is just
        // what a batch must have.
        if (r.batch) {
            refuseTypedWithBatch(r.diffDates, "dates");
            return runDiffBatch(STDIN_FILENO, host, out);
        }
        // With no words START is the one missing. With one word that word is START, so END is.
        if (r.diffDates.size() < 2) {
            throw UsageError(std::string(r.diffDates.empty() ? "START" : "END") + " is missing");
        }
        return runDiff(r.diffDates[0], r.diffDates[1], host, out);
    }
    if (name == "add" || name == "next" || name == "previous") {
        // next and previous count under the spreadsheet's rule, which is add's without --roll.
        const CLI::Option* rollOption = chosen->get_option_no_throw("--roll");
        // Only add has --roll, so for next and previous the look-up gives nullptr and the rule
        // stays kWorkday. The text is not converted unless it was typed, since r.roll is empty
        // otherwise.
        const WorkDayRoll roll = rollOption != nullptr && rollOption->count() > 0
                                     ? rollArgument(r.roll)
                                     : WorkDayRoll::kWorkday;
        if (name == "add" && r.batch) {
            refuseTypedWithBatch(r.addWords, "dates and numbers");
            return runAddBatch(roll, r.json, STDIN_FILENO, host, out);
        }
        if (r.addWords.empty()) {
            throw UsageError("DATE is missing");
        }
        if (name == "add" && r.addWords.size() < 2) {
            throw UsageError("N is missing");
        }
        // "next 5/26/1995" goes on as the same request as "add 5/26/1995 1", and previous as the
        // one with -1. The number is passed as text, so it takes the same path through runAdd as a
        // typed one.
        const std::string workDays = name == "add" ? r.addWords[1] : name == "next" ? "1" : "-1";
        return runAdd({.date = r.addWords[0], .workDays = workDays, .roll = roll, .json = r.json},
                      host, out);
    }
    if (name == "call") {
        // Comes before the test for METHOD, which a plain --list would fail.
        if (r.list) {
            if (!r.call.method.empty() || !r.call.arguments.empty() || r.batch || r.call.json) {
                throw UsageError("--list takes nothing else");
            }
            listMethods(out);
            return kRan;
        }
        if (r.call.method.empty()) {
            throw UsageError("METHOD is missing; workdays call --list lists them");
        }
        if (r.batch) {
            // Only the arguments are refused here. The method is still named on the command line
            // and holds for every line of the batch.
            refuseTypedWithBatch(r.call.arguments, "arguments");
            return runCallBatch(r.call, STDIN_FILENO, host, out);
        }
        return runCall(r.call, host, out);
    }
    // Every other top-level command has returned by now, so this is days-off, and its own
    // require_subcommand(1) guarantees the subcommand taken here.
    const CLI::App& command = *chosen->get_subcommands().front();
    const std::string action = command.get_name();
    if (action == "import") {
        return runImport({.path = r.csvPath,
                          .years = yearsArgument(command),
                          .zone = zoneArgument(command),
                          .filter = eventFilterArgument(command)},
                         host, out);
    }
    if (action == "export") {
        if (!flagged(command, "--ics")) {
            throw UsageError("--ics is missing: export writes iCalendar (list --csv writes CSV)");
        }
        return runExport({.path = typed(command, "FILE")}, host, out);
    }
    if (action == "generate") {
        const bool csv = flagged(command, "--csv");
        const bool merge = flagged(command, "--merge");
        if (csv && merge) {
            throw UsageError("--csv and --merge do not go together: --csv writes no table");
        }
        // Neither dereference can meet an empty optional for a parsed command: RULES, --from and
        // --to are all marked as required in addDaysOff.
        return runGenerate({.rulesPath = *typed(command, "RULES"),
                            .years = *yearsArgument(command),
                            .csv = csv,
                            .merge = merge},
                           host, out);
    }
    if (action == "weekend") {
        // The words typed are one text of days, as a rules file's weekend line gives them.
        std::optional<std::string> typedDays;
        // Whether DAYS was typed decides between the two uses: without it typedDays stays empty as
        // an optional and runWeekend gets no days to set.
        if (command.get_option("DAYS")->count() > 0) {
            typedDays.emplace();
            for (const std::string& day : r.weekendDays) {
                // Joins the words with single blanks and none in front: the words "Friday" and
                // "Saturday" become "Friday Saturday", while "fri,sat" is one word and stays as it
                // is.
                typedDays->append(typedDays->empty() ? "" : " ").append(day);
            }
        }
        return runWeekend(typedDays, host, out);
    }
    if (action == "list") {
        ListRequest list{.year = std::nullopt, .csv = r.csv};
        if (!r.year.empty()) {
            list.year = yearArgument("YEAR", r.year);
        }
        return runList(list, host, out);
    }
    // What is left is check, the one action not tested for above.
    return runCheck(host, out);
}

// The last of the answers written out; a failure to write them is a failure of the command, on
// one line of standard error.
ExitStatus finishOutput(Output& out, ExitStatus status) {
    // Cleared so that an error code left over from the command's own work is not taken for the
    // reason of a failed close.
    errno = 0;
    const bool flushed = out.flush();
    int error = out.error();
    // Closing can fail even after a good flush, as some file systems report a write error only
    // then. If the close sets no code, EIO stands in, so that the failure is still reported. After
    // a failed flush the close is skipped and the error from `out` is used. Nothing may write to
    // stdout after this.
    if (flushed && std::fclose(stdout) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error != 0) {
        std::cerr << "workdays: cannot write the output: " << std::strerror(error) << "\n";
        // The failure is combined with the status the command had already earned, so that neither
        // is simply overwritten.
        return worse(status, kFailed);
    }
    return status;
}

// The options of `command` typed from `word` on: the option or flag itself ("--json", "-h",
// "--jobs=2"), and the value that follows an option that takes one ("--jobs 2"). 0 when `word`
// begins no option.
std::size_t optionWords(const CLI::App& command, std::vector<std::string>::const_iterator word,
                        std::vector<std::string>::const_iterator end) {
    for (const CLI::Option* option : command.get_options()) {
        // A flag expects no value, so its minimum is 0 and it counts as one word. Positional
        // arguments have neither long nor short names, so the loops below never match METHOD or
        // ARG.
        const bool takesValue = option->get_expected_min() > 0;
        std::vector<std::string> names;
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
        for (const std::string& name : names) {
            if (*word == name) {
                // For "--jobs 2" this gives 2 and for "--json" 1. If "--jobs" is the last word
                // before `end` it also gives 1, which keeps the caller's iterator from stepping
                // past the end.
                return takesValue && word + 1 != end ? 2 : 1;
            }
            if (takesValue && word->starts_with(name + "=")) {
                return 1;
            }
        }
    }
    return 0;
}

// "workdays call METHOD ARG... -- -ARG...": an argument that begins with a dash may follow "--"
// wherever the arguments stand. The parser takes "--" only before the first of them, so the
// arguments typed before it are moved after it; the options of `callCommand` stay where they
// are. The command is the first word: the program itself takes no option but --help.
std::vector<std::string> withArgumentsAfterDashes(int argc, char** argv,
                                                  const CLI::App& callCommand) {
    // Works on a copy, with the program's name at index 0 and the command at index 1. Any other
    // command gets its words back unchanged.
    std::vector<std::string> args(argv, argv + argc);
    if (args.size() < 2 || args[1] != callCommand.get_name()) {
        return args;
    }
    const auto call = args.begin() + 1;
    // Only the first "--" divides the words. A later one is copied along with what follows it, as
    // an argument.
    const auto dashes = std::find(call, args.end(), "--");
    if (dashes == args.end()) {
        return args;
    }
    std::vector<std::string> options;
    std::vector<std::string> arguments;
    // Sorts the words before "--" into options and arguments, keeping the order within both. The
    // method's name counts as an argument here, since it begins no option.
    for (auto it = call + 1; it != dashes;) {
        const std::size_t words = optionWords(callCommand, it, dashes);
        if (words == 0) {
            arguments.push_back(*it++);
        } else {
            options.insert(options.end(), it, it + static_cast<std::ptrdiff_t>(words));
            it += static_cast<std::ptrdiff_t>(words);
        }
    }
    // Puts the line together again: "workdays call GetWorkDayDate 5/8/1995 --json -- -x" becomes
    // "workdays call --json -- GetWorkDayDate 5/8/1995 -x". The options must stand before "--",
    // because the parser takes what follows it as plain words, and the arguments keep their order,
    // on which METHOD and ARG depend.
    std::vector<std::string> reordered(args.begin(), call + 1);
    reordered.insert(reordered.end(), options.begin(), options.end());
    reordered.push_back("--");
    reordered.insert(reordered.end(), arguments.begin(), arguments.end());
    reordered.insert(reordered.end(), dashes + 1, args.end());
    return reordered;
}

// Parses, dispatches and closes the output, and turns each outcome into the exit status. Errors go
// to standard error as one line that begins with the command as typed.
int run(int argc, char** argv) {
    CLI::App app{
        "Work days, from the Trellium library and the days-off table DAYS-OFF.DB in the working "
        "directory: the days of the week outside the table's weekend (Saturday and Sunday "
        "unless it says otherwise) that the table does not list.",
        "workdays"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("workdays ") + TRELLIUM_VERSION);
    app.footer(
        "Exit status: 0 when the command ran, 1 when a box was shown (or a days-off command\n"
        "failed), 2 when the command was typed wrongly. Every command takes --help.");
    // The commands hold references into this object, so it is declared before them and lives until
    // dispatch has used it.
    Request request;
    addCalc(app, request);
    addDiff(app, request);
    addAdd(app, request);
    addCall(app, request);
    addDaysOff(app, request);

    try {
        // Needs the call command to be declared already, because its options decide which words
        // are moved.
        const std::vector<std::string> args =
            withArgumentsAfterDashes(argc, argv, *app.get_subcommand("call"));
        // The pointers lead into the strings of `args`, which must not change or go away before
        // the parse has finished.
        std::vector<const char*> pointers;
        for (const std::string& arg : args) {
            pointers.push_back(arg.c_str());
        }
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::Success& e) {
        // --help, --version: the text goes to standard output, whose failure is a failure of the
        // command.
        const int code = app.exit(e);
        // CLI::Success is itself a ParseError, so it has to be caught first. By default std::cout
        // shares stdout's buffer, so closing stdout in finishOutput also brings out a failure to
        // write the help text.
        Output out(stdout);
        return finishOutput(out, static_cast<ExitStatus>(code));
    } catch (const CLI::ParseError& e) {
        // Tried before the parser's own message. When it finds no mistyped command, for example
        // because an option is unknown, that message is shown instead.
        if (const auto word = mistypedCommand(app)) {
            std::cerr << commandPath(app) << ": no command is named "
                      << text::escapeControls(text::inQuotes(*word)) << " (see --help)\n";
            return kUsageError;
        }
        std::cerr << commandPath(app) << ": " << text::escapeControls(e.what())
                  << " (see --help)\n";
        return kUsageError;
    }

    // Boxes go to standard error and answers to standard output, so a script can read the answers
    // without the boxes mixed in.
    ConsoleHost host(stderr);
    Output out(stdout);
    ExitStatus status = kRan;
    try {
        status = dispatch(app, request, host, out);
    } catch (const UsageError& e) {
        std::cerr << commandPath(app) << ": " << text::escapeControls(e.what()) << "\n";
        status = kUsageError;
    }
    // Reached after a usage error as well, so whatever was already written is still flushed and
    // checked.
    return finishOutput(out, status);
}

}  // namespace

}  // namespace trellium::workdays

// Does the set-up that concerns the whole process and leaves the rest to run. Both steps have to
// come before run, which opens files and writes output.
int main(int argc, char** argv) {
    // Before anything opens a file: a closed standard input must not be read as the library or the
    // table. Reading it then fails as it would have, and a batch says so.
    trellium::fillClosedStandardStreams();
    // A reader that stops reading (| head -1) is a failure to write, reported like any other on
    // one line with status 1, not a death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    return trellium::workdays::run(argc, argv);
}
