#include "days_off_report.h"

#include <algorithm>
#include <map>

#include "arguments.h"
#include "days_off_file.h"
#include "trellium/library.h"

namespace trellium::workdays {

namespace {

// A row kept beyond the visit.
struct Row {
    int position = 0;
    std::optional<std::string> dateText;
    bool dateIsText = false;
    std::optional<Date> date;
    std::string description;
};

std::optional<std::vector<Row>> readRows(std::string& why) {
    auto file = DaysOffFile::open(why);
    if (!file) {
        return std::nullopt;
    }
    std::vector<Row> rows;
    const bool complete = file->visitRows(
        [&rows](const StoredRow& stored) {
            Row row;
            row.position = stored.position;
            if (stored.dateText) {
                row.dateText = std::string(*stored.dateText);
            }
            row.dateIsText = stored.dateIsText;
            row.date = stored.date;
            row.description = std::string(stored.description);
            rows.push_back(std::move(row));
        },
        why);
    if (!complete) {
        return std::nullopt;
    }
    return rows;
}

bool isEmptyText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string unreadableDate(const Row& row) {
    if (!row.dateText) {
        return "no date; the row is passed over";
    }
    if (!row.dateIsText) {
        return "the date " + *row.dateText +
               " is not stored as text YYYY-MM-DD; the row is passed over";
    }
    return inQuotes(*row.dateText) + " is not a date as YYYY-MM-DD; the row is passed over";
}

std::vector<Finding> findingsOf(const std::vector<Row>& rows) {
    std::vector<Finding> findings;
    // The first row of each listed weekday: the one whose description the library shows.
    std::map<LongInt, int> firstRow;
    for (const Row& row : rows) {
        auto add = [&findings, &row](std::string text) {
            findings.push_back({row.position, std::move(text)});
        };
        if (!row.date) {
            add(unreadableDate(row));
            continue;
        }
        const std::string& iso = *row.dateText;
        if (isWeekend(*row.date)) {
            add(iso + " is a " + (row.date->dowOrd() == 1 ? "Sunday" : "Saturday") +
                "; weekends are days off anyway, so the row changes nothing");
            continue;
        }
        const auto [first, isFirst] = firstRow.emplace(row.date->serial(), row.position);
        if (!isFirst) {
            const std::string other = std::to_string(first->second);
            add(iso + " is listed already in row " + other + "; it counts once, as row " + other +
                " describes it");
            continue;
        }
        if (isEmptyText(row.description)) {
            add(iso + " has no description; the day off shows an empty kind");
        } else if (row.description == kWorkDay) {
            add(iso + " is described as " + kWorkDay +
                ", which would read as a work day; it shows as \"Day off\"");
        }
    }
    return findings;
}

// A CSV field, quoted where a reader would otherwise split or trim it.
std::string csvField(const std::string& text) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                         text.back() != ' ' && text.back() != '\t'));
    if (plain) {
        return text;
    }
    std::string field = "\"";
    for (const char c : text) {
        field += c == '"' ? "\"\"" : std::string(1, c);
    }
    return field + "\"";
}

void write(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

std::optional<std::vector<Finding>> findDaysOffFindings(std::string& why) {
    const auto rows = readRows(why);
    if (!rows) {
        return std::nullopt;
    }
    return findingsOf(*rows);
}

std::size_t countFindings() {
    std::string why;
    const auto findings = findDaysOffFindings(why);
    return findings ? findings->size() : 0;
}

ExitStatus runList(const ListRequest& request, ConsoleHost& host, std::FILE* out) {
    std::string why;
    auto rows = readRows(why);
    if (!rows) {
        host.report(std::string("cannot read the days-off table ") + kDaysOffFileName + ": " + why);
        return kFailed;
    }
    const auto unreadable = std::count_if(rows->begin(), rows->end(),
                                          [](const Row& row) { return !row.date.has_value(); });
    std::erase_if(*rows, [&request](const Row& row) {
        return !row.date || (request.year && row.date->year() != *request.year);
    });
    std::stable_sort(rows->begin(), rows->end(),
                     [](const Row& a, const Row& b) { return *a.date < *b.date; });

    std::string text = request.csv ? "Day-Off Date,Description\n" : "";
    for (const Row& row : *rows) {
        if (request.csv) {
            text += row.date->isoText() + "," + csvField(row.description) + "\n";
            continue;
        }
        std::string date = row.date->text();
        date.resize(std::max<std::size_t>(date.size(), 10), ' ');
        text += date + "  " + std::string(row.date->dow());
        if (!row.description.empty()) {
            text += "  " + row.description;
        }
        text += "\n";
    }
    write(out, text);
    if (unreadable > 0) {
        host.report(std::to_string(unreadable) +
                    " rows have no date the library reads and are not listed; workdays days-off "
                    "check shows them");
    }
    return kRan;
}

ExitStatus runCheck(ConsoleHost& host, std::FILE* out) {
    std::string why;
    const auto rows = readRows(why);
    if (!rows) {
        host.report(std::string("cannot read the days-off table ") + kDaysOffFileName + ": " + why);
        return kFailed;
    }
    const std::vector<Finding> findings = findingsOf(*rows);
    std::string text;
    for (const Finding& finding : findings) {
        text += "row " + std::to_string(finding.row) + ": " + finding.text + "\n";
    }
    text += std::to_string(rows->size()) + " rows, " +
            (findings.empty() ? std::string("nothing to look at")
                              : std::to_string(findings.size()) + " to look at") +
            "\n";
    write(out, text);
    return kRan;
}

}  // namespace trellium::workdays
