/*
 * Moves whole files between disk and the form and words what goes wrong for the user. Failures
 * travel as text: an empty string means that the step worked, so callers test it before they use
 * the data. readImportFile parses bytes that were read beforehand and passes on a failure that
 * came with them.
 */
#include "trellium/forms/days_off/days_off_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <optional>
#include <string>

#include "trellium/days_off/icalendar/import_file.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/text/text_file.h"

namespace trellium::forms {

using gui::fromUtf8;

FileBytes readWholeFile(const QString& path) {
    FileBytes read;
    std::string why;
    const std::optional<std::string> bytes =
        text::readTextFile(std::filesystem::path(path.toStdString()), why);
    if (!bytes) {
        // Both values go into one arg call, so a "%2" within the file name stays as it is instead
        // of being taken for a marker.
        read.failure =
            QStringLiteral("%1 cannot be read: %2.").arg(QFileInfo(path).fileName(), fromUtf8(why));
        return read;
    }
    read.bytes = QByteArray::fromStdString(*bytes);
    return read;
}

QStringList problemLines(const std::vector<text::LineProblem>& problems) {
    QStringList lines;
    for (const text::LineProblem& problem : problems) {
        lines << fromUtf8(text::problemLine(problem));
    }
    return lines;
}

QString endlessRepeatFailure(std::size_t line, const QString& fileName) {
    return QStringLiteral(
               "The event on line %1 of %2 repeats without end, so the form cannot list its "
               "days. workdays days-off import takes the file with the years to list (--from "
               "YEAR --to YEAR).")
        .arg(line)
        .arg(fileName);
}

ImportedDays readImportFile(const QString& path, const FileBytes& file) {
    ImportedDays imported;
    if (!file.failure.isEmpty()) {
        imported.failure = file.failure;
        return imported;
    }
    days_off::ImportFile read = days_off::readImportFile(textOf(file.bytes), path.toStdString());
    imported.badLines = problemLines(read.problems);
    // badLines may be filled already, so both can be set on return; the caller chooses which to
    // report.
    if (read.endlessLine) {
        imported.failure = endlessRepeatFailure(*read.endlessLine, QFileInfo(path).fileName());
    }
    imported.daysOff = std::move(read.daysOff);
    return imported;
}

QString writeWholeFile(const QString& path, const std::string& text) {
    // QSaveFile writes a temporary file in the same folder and renames it over the old one at
    // commit, so a failure at any point leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const qint64 size = static_cast<qint64>(text.size());
    // A write that takes fewer bytes than asked, as on a full disk, counts as a failure. The
    // reason is copied before cancelling, so that it is the write's own.
    if (file.write(text.data(), size) != size) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace trellium::forms
