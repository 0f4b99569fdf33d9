// The program trellium: the calculation form, and the difference form from its menu or command
// line.
#include "calculation_form.h"
#include "difference_form.h"
#include "program.h"

int main(int argc, char** argv) {
    return trellium::host::runProgram(
        argc, argv,
        {trellium::forms::calculationFormEntry(), trellium::forms::differenceFormEntry()});
}
