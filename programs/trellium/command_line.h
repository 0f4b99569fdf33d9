// The command line of the program trellium:
//   trellium [FORM] [--folder DIR] [--step STEP]... [--screenshot FILE]
// FORM names the form to open (the first of the program's forms when none is named); DIR is the
// working folder (host/working_folder.h); the steps and the picture are the step driver's
// (step_driver.h).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "trellium/host/form_entry.h"

namespace trellium::programs {

struct CommandLine {
    const host::FormEntry* form = nullptr;  // one of the program's forms
    std::optional<QString> folder;          // the working folder asked for
    QStringList steps;
    QString screenshot;  // empty: none
};

// True when the arguments ask for help or the version, which need no display.
bool asksForHelp(int argc, char** argv);

// Reads the command line of app. --help prints the usage and --version the program's name and
// version, and either ends the program there, as a mistake in an option does; a form that is not
// among forms gives a form of nullptr, after a line on standard error that lists the forms.
CommandLine readCommandLine(const QCoreApplication& app, const std::vector<host::FormEntry>& forms);

}  // namespace trellium::programs
