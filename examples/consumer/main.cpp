// A program of your own that opens the work-day library by name, built against the installed
// package, and asks it a few questions about the days-off table DAYS-OFF.DB in the working
// directory.
//
// The program does not live beside the library, so it opens it from the folder that the package
// names (TRELLIUM_LIBRARY_DIR); the library refuses to load from anywhere a stranger could write.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/library_handle.h"

namespace {

// The library shows its boxes through the program; this one writes them to standard error.
class ConsoleHost final : public trellium::HostServices {
  public:
    void msgStop(std::string_view title, std::string_view text) override {
        std::cerr << title << ": " << text << '\n';
    }
    void errorShow(std::string_view text) override { std::cerr << "Error: " << text << '\n'; }
};

trellium::Date date(std::string_view text) {
    return trellium::dateFromText(text).value_or(trellium::Date{});
}

}  // namespace

int main() {
    using namespace trellium;
    ConsoleHost host;
    LibraryHandle library;
    const LibraryLocation installed{kLibraryName,
                                    std::vector<std::filesystem::path>{TRELLIUM_LIBRARY_DIR}};
    if (!openTrellium(library, host, installed)) {
        std::cerr << library.error() << '\n';
        return 1;
    }

    // Work days after the first date up to and including the second.
    if (const auto count = library->WorkDayDiff(date("5/1/1995"), date("5/31/1995"))) {
        std::cout << "Work days after 5/1/1995 up to 5/31/1995: " << *count << '\n';
    }

    // A date's work-day number, or the kind of day off it is.
    for (const char* text : {"7/3/1995", "5/29/1995", "5/27/1995"}) {
        SmallInt number = 0;
        std::string kind;
        const SmallInt found = library->CalcWorkDayNum(date(text), number, kind);
        if (found == 1) {
            std::cout << text << " is work day " << number << " of its month\n";
        } else if (found == 0) {
            std::cout << text << " is a day off: " << kind << '\n';
        }
    }

    // The dates of numbered work days, and a month's count of them.
    std::string note;
    std::cout << "Work day 22 of 5/1995: "
              << library->GetWorkDayDate(date("5/8/1995"), 22, note).text() << '\n';
    std::cout << "Work days in 7/1995: " << library->CountWorkDaysInMonth(date("7/1/1995")) << '\n';
    return 0;
}
