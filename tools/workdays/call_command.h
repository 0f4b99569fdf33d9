// workdays call: any one of the 17 library methods by name, for one argument list or for a batch
// of them on standard input.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "batch_input.h"
#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

struct CallRequest {
    std::string method;
    std::vector<std::string> arguments;
    bool json = false;
};

// One call. Throws UsageError for an unknown method or arguments that do not fit it.
ExitStatus runCall(const CallRequest& request, ConsoleHost& host, Output& out);

// One call a line, each line an argument list for request.method (request.arguments unused).
ExitStatus runCallBatch(const CallRequest& request, int in, ConsoleHost& host, Output& out);

// The methods with their parameters, one a line.
void listMethods(Output& out);

}  // namespace trellium::workdays
