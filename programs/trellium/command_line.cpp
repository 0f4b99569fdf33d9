/*
 * Turns the program's arguments into a CommandLine in two passes. asksForHelp looks at the raw
 * argv before an application object exists, so that main can choose which kind to create;
 * readCommandLine then parses through that object with Qt's parser. The result points into the
 * caller's list of forms, and main ends with exit code 2 when that pointer is null.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <cstdio>

namespace trellium::programs {

bool asksForHelp(int argc, char** argv) {
    // Starts at 1, as argv[0] is the program itself. Only whole arguments match, wherever they
    // stand on the line.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h") ||
            arg == QStringLiteral("--help-all") || arg == QStringLiteral("-?") ||
            arg == QStringLiteral("--version") || arg == QStringLiteral("-v")) {
            return true;
        }
    }
    return false;
}

CommandLine readCommandLine(const QCoreApplication& app,
                            const std::vector<host::FormEntry>& forms) {
    QStringList names;
    for (const auto& entry : forms) {
        names << entry.command;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Trellium, the work-day calculator: Monday to Friday, or the work week "
                       "that the weekend of its days-off table leaves.\n"
                       "Opens a form; the days-off table DAYS-OFF.DB is read from the working "
                       "folder.\nForms: %1 (the first is the default). The Forms menu opens "
                       "the others.")
            .arg(names.join(QStringLiteral(", "))));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("form"), QStringLiteral("The form to open."),
                                 QStringLiteral("[form]"));
    const QCommandLineOption step(
        QStringLiteral("step"),
        QStringLiteral("After opening, do one step: type:PATH=TEXT, click:PATH or hover:PATH, "
                       "PATH naming an object from the page (Page.UserInfoBox.DateField). "
                       "May be given more than once."),
        QStringLiteral("step"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("After the steps, save a picture of the window to FILE and quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Work in the folder DIR, whose DAYS-OFF.DB the forms read. It is "
                       "remembered for a start that finds no DAYS-OFF.DB where it starts."),
        QStringLiteral("DIR"));
    parser.addOption(folder);
    parser.addOption(step);
    parser.addOption(screenshot);
    // The options must be declared before this, and the application's name and version set, since
    // --version prints them. The code below runs only for a line that parsed.
    parser.process(app);

    CommandLine line;
    // Left unset without the option, so that no --folder stays distinct from an empty DIR.
    if (parser.isSet(folder)) {
        line.folder = parser.value(folder);
    }
    line.steps = parser.values(step);
    line.screenshot = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    // The pointer goes to an element of forms, not to a copy, so forms must outlive the result.
    if (positional.isEmpty() && !forms.empty()) {
        line.form = &forms.front();
    }
    // The name must match exactly, case included. Two or more names leave the form null just as an
    // unknown one does: "trellium a b" ends in the message below and does not fall back to the
    // first form.
    if (positional.size() == 1) {
        for (const auto& entry : forms) {
            if (entry.command == positional.front()) {
                line.form = &entry;
            }
        }
    }
    if (line.form == nullptr) {
        std::fprintf(stderr, "trellium: unknown form; choose one of: %s\n",
                     qPrintable(names.join(QStringLiteral(", "))));
    }
    return line;
}

}  // namespace trellium::programs
