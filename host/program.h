// The program trellium: opens a form in a window of its own and runs until the last window
// closes.
#pragma once

#include <vector>

#include "host_window.h"

namespace trellium::host {

// Runs the program with its command line. forms lists the forms it can open; the first is the
// one opened when the command line names none.
int runProgram(int argc, char** argv, const std::vector<FormEntry>& forms);

}  // namespace trellium::host
