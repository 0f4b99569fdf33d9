// One whole calculation of the calculation form, apart from its widgets: from the date and
// work-day number the user entered to what the form then shows. The form applies the result in
// one screen-update batch; the command-line tool prints it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "trellium/calculation/result_fields.h"
#include "trellium/host_services.h"
#include "trellium/library.h"
#include "trellium/library_handle.h"

namespace trellium::calculation {

// The texts of the two input fields, as typed.
struct CalculationInput {
    std::string date;        // "5/8/1995"
    std::string workDayNum;  // "" or "1" to "23"
};

// The two entries once read: a blank date or a day of the calendar, and 0 for no work-day number.
struct CalculationEntry {
    Date date;
    SmallInt workDayNum = 0;
};

// What a completed run shows: the result fields (in the order of kResultFields), the notes and
// whether the notes box is shown, and the text of the first result's label.
struct CalculationDisplay {
    std::array<std::string, kResultFieldCount> fields;
    std::string notes;
    bool notesShown = false;
    std::string label;
};

inline constexpr const char* kCalculatingMessage = "Calculating.  Please wait ...";
// The note of every calculation for a given work-day number; the notes box also opens with it.
inline constexpr const char* kOpeningNote =
    "Calculations are made with respect to the specified work day that occurs in the month and "
    "year of the specified date.";

// Runs the calculation: opens the library by name for this run only, reads the days-off table
// once (so that the whole calculation sees one state of it), asks the library for the figures
// and closes it again. Boxes go to host. nullopt when the run ends early (the library or the
// days-off table could not be opened, or the date names no calendar day): the result fields
// then stay empty, and the notes and the label stay as they were.
// When the library cannot be opened and whyNotOpened is given, it receives the reason.
[[nodiscard]] std::optional<CalculationDisplay> calculate(const CalculationInput& input,
                                                          HostServices& host,
                                                          const LibraryLocation& location = {},
                                                          std::string* whyNotOpened = nullptr);

// The same run on a library the caller holds open, usually a snapshot that a batch of
// calculations shares.
[[nodiscard]] std::optional<CalculationDisplay> calculateWith(Library& lib,
                                                              const CalculationInput& input,
                                                              HostServices& host);
// The same run from entries that the caller has read already, as the fields would read their
// texts; nothing is left for a box to refuse. A batch reads its own lines so.
[[nodiscard]] std::optional<CalculationDisplay> calculateWith(Library& lib,
                                                              const CalculationEntry& entry);

}  // namespace trellium::calculation
