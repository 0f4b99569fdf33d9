// The object tree of the work-day difference form.
#pragma once

#include <vector>

#include "trellium/host/objects.h"

namespace trellium::forms {

// The page and its objects in drawing order, each child after its parent. Rectangles in twips.
const std::vector<host::ObjectSpec>& differenceFormObjects();

// The hover help of the two dates, said on the status line.
inline constexpr const char* kStartDateHelp = "Enter start date.";
inline constexpr const char* kEndDateHelp = "Enter end date.";

// The window's inner area: the page and a grey strip to its right.
inline constexpr host::Twips kDifferenceWindowArea{0, 0, 8310, 1920};

}  // namespace trellium::forms
