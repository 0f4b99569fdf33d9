/*
 * Opens the library and turns a failure into one text, which must take the box's words before the
 * boxes are cleared.
 */
#include "trellium/functions/extension_library.h"

namespace trellium::work_day_functions {

bool ExtensionLibrary::open(const std::vector<std::filesystem::path>& folders, std::string& why) {
    const bool opened = openTrellium(handle, boxes, {kLibraryName, folders});
    if (!opened) {
        why = boxes.box().value_or(kLibraryOpenFailedText) + " (" + handle.error() + ")";
    }
    boxes.clear();
    return opened;
}

}  // namespace trellium::work_day_functions
