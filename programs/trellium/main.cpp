// The program trellium: the calculation form, and the difference, offset and Days-Off forms from
// its menu or command line. It opens the form in a window of its own and runs until the last window
// closes.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "command_line.h"
#include "step_driver.h"
#include "trellium/client/standard_streams.h"
#include "trellium/forms/calculation/calculation_form.h"
#include "trellium/forms/days_off/days_off_form.h"
#include "trellium/forms/difference/difference_form.h"
#include "trellium/forms/offset/offset_form.h"
#include "trellium/host/desktop.h"
#include "trellium/host/host_window.h"
#include "trellium/host/objects.h"
#include "trellium/host/working_folder.h"

namespace {

// The forms the program opens; the first is the one opened when the command line names none.
std::vector<trellium::host::FormEntry> programForms() {
    return {trellium::forms::calculationFormEntry(), trellium::forms::differenceFormEntry(),
            trellium::forms::offsetFormEntry(), trellium::forms::daysOffFormEntry()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trellium;
    // Before anything opens a file: a closed standard stream must not pass its number on.
    fillClosedStandardStreams();
    std::unique_ptr<QCoreApplication> app;
    if (programs::asksForHelp(argc, argv)) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        host::installFontSubstitutes();
        // The desktop entry names the program to the desktop, which then shows its name and icon
        // for the windows; the icon is also the windows' own.
        QGuiApplication::setDesktopFileName(QStringLiteral(TRELLIUM_DESKTOP_FILE_NAME));
        QIcon icon;
        icon.addFile(QStringLiteral(":/trellium/trellium-48.png"));
        icon.addFile(QStringLiteral(":/trellium/trellium-128.png"));
        QGuiApplication::setWindowIcon(icon);
    }
    // The settings (the folder chosen last) are kept under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Trellium"));
    QCoreApplication::setApplicationName(QStringLiteral("trellium"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELLIUM_VERSION));

    const std::vector<host::FormEntry> forms = programForms();
    const programs::CommandLine line = programs::readCommandLine(*app, forms);
    if (line.form == nullptr) {
        return 2;
    }
    QSettings settings;
    host::WorkingFolder folder(settings);
    QString why;
    if (!folder.start(line.folder, &why)) {
        std::fprintf(stderr, "trellium: %s\n", qPrintable(why));
        return 2;
    }

    host::Desktop desktop(forms, host::messageBoxAlerts(), &folder);
    host::HostWindow& window = desktop.open(*line.form);
    // A folder without a table is said at once, where the form has said nothing of its own.
    if (!host::WorkingFolder::holdsTable(host::WorkingFolder::current()) &&
        window.statusText().isEmpty()) {
        window.message(host::noTableMessage());
    }
    if (line.steps.isEmpty() && line.screenshot.isEmpty()) {
        return QApplication::exec();
    }
    int result = 0;
    QTimer::singleShot(0, &window, [&] {
        result = programs::runSteps(window, line.steps, line.screenshot) ? 0 : 1;
        if (!line.screenshot.isEmpty() || result != 0) {
            QApplication::exit(result);
        }
    });
    const int code = QApplication::exec();
    return result != 0 ? result : code;
}
