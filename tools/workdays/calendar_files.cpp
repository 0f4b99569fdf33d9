#include "calendar_files.h"

#include "trellium/client/loaded_module.h"

namespace trellium::workdays {

const CalendarFiles* calendarFiles(std::string& why) {
    // Never unloaded: the rows and texts it gives may be read until the program ends.
    static LoadedModule* module = new LoadedModule;
    if (!module->open(kCalendarFilesName)) {
        why = module->error();
        return nullptr;
    }
    using Entry = const CalendarFiles* (*)();
    const auto entry = reinterpret_cast<Entry>(module->entry(kCalendarFilesEntry));
    if (entry == nullptr) {
        why = "entry point missing";
        return nullptr;
    }
    return entry();
}

}  // namespace trellium::workdays
