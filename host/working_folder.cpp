/*
 * Moves the process into the folder it works in and keeps that folder in the settings for the next
 * start. Both start and change switch through workIn, which tests the folder first. The process's
 * current directory is itself the state, so current() asks for it afresh; only change writes the
 * setting.
 */
#include "trellium/host/working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "trellium/days_off/table/schema.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::host {

using gui::fromUtf8;

namespace {

constexpr const char* kRememberedKey = "workingFolder";

// Works in the folder: false, with why, when that cannot be.
bool workIn(const QString& folder, QString* why) {
    const QFileInfo info(folder);
    if (!info.exists()) {
        *why = QStringLiteral("There is no folder %1.").arg(folder);
        return false;
    }
    if (!info.isDir()) {
        *why = QStringLiteral("%1 is no folder.").arg(folder);
        return false;
    }
    std::error_code error;
    std::filesystem::current_path(std::filesystem::path(folder.toStdString()), error);
    if (error) {
        *why = QStringLiteral("Cannot work in the folder %1: %2.")
                   .arg(folder, fromUtf8(error.message()));
        return false;
    }
    return true;
}

}  // namespace

WorkingFolder::WorkingFolder(QSettings& settings) : settings_(settings) {}

QString WorkingFolder::current() {
    return QDir::currentPath();
}

bool WorkingFolder::holdsTable(const QString& folder) {
    const QFileInfo table(QDir(folder), QString::fromUtf8(days_off::kFileName));
    // exists() follows a link, so one whose target is gone is caught by isSymLink() and still
    // counts as a table.
    return table.exists() || table.isSymLink();
}

bool WorkingFolder::start(const std::optional<QString>& asked, QString* why) {
    if (asked) {
        return change(*asked, why);
    }
    // A table in the folder the program was started in wins over the remembered folder, which is
    // then neither entered nor overwritten.
    if (holdsTable(current())) {
        return true;
    }
    const QString last = remembered();
    QString ignored;
    if (!last.isEmpty()) {
        (void)workIn(last, &ignored);  // a folder gone since is no reason not to start
    }
    return true;
}

bool WorkingFolder::change(const QString& folder, QString* why) {
    if (!workIn(folder, why)) {
        return false;
    }
    // Stores current(), not the folder as given: "data" entered from /srv is kept as /srv/data,
    // which means the same from wherever the next start is made.
    settings_.setValue(kRememberedKey, current());
    settings_.sync();
    return true;
}

QString WorkingFolder::remembered() const {
    return settings_.value(kRememberedKey).toString();
}

QString folderText(const QString& folder) {
    const QString home = QDir::homePath();
    const QString clean = QDir::cleanPath(folder);
    if (clean == home) {
        return QStringLiteral("~");
    }
    // The added slash keeps siblings out: with home /home/u, /home/u/x becomes ~/x, but /home/u2
    // stays whole.
    if (home != QStringLiteral("/") && clean.startsWith(home + '/')) {
        return QStringLiteral("~") + clean.mid(home.size());
    }
    return QDir::toNativeSeparators(clean);
}

QString noTableMessage() {
    return QStringLiteral(
               "No %1 here: make one in Forms > Days-Off Table with New from Rules... or "
               "Import...")
        .arg(QString::fromUtf8(days_off::kFileName));
}

}  // namespace trellium::host
