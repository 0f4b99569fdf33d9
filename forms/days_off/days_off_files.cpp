/*
 * Turns an import file into days off with the problems found in it, and writes a text to disk in
 * one piece. Failures come back as text for the user to read, and an empty text means success.
 * Reading has two steps, the bytes and then the parse; when the first fails, readImportFile
 * returns early with no days and no bad lines.
 */
#include "forms/days_off/days_off_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "days_off/import_file.h"
#include "days_off/line_problem.h"
#include "host/utf8_text.h"

namespace trellium::forms {

namespace {

using host::fromUtf8;

QStringList linesOf(const std::vector<days_off::LineProblem>& problems) {
    QStringList lines;
    for (const days_off::LineProblem& problem : problems) {
        lines << fromUtf8(days_off::problemLine(problem));
    }
    return lines;
}

}  // namespace

ImportedDays readImportFile(const QString& path) {
    ImportedDays imported;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        imported.failure = QStringLiteral("%1 cannot be read: %2.")
                               .arg(QFileInfo(path).fileName(), file.errorString());
        return imported;
    }
    const QByteArray bytes = file.readAll();
    // readAll() gives back whatever bytes it got, so it takes the error state to tell a file cut
    // short by a read error from one that is simply that long.
    if (file.error() != QFileDevice::NoError) {
        imported.failure = QStringLiteral("%1 cannot be read to its end: %2.")
                               .arg(QFileInfo(path).fileName(), file.errorString());
        return imported;
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    days_off::ImportFile read = days_off::readImportFile(text, path.toStdString());
    imported.badLines = linesOf(read.problems);
    if (read.endlessLine) {
        imported.failure = QStringLiteral(
                               "The event on line %1 of %2 repeats without end, so the form cannot "
                               "list its days. workdays days-off import takes the file with the "
                               "years to list (--from YEAR --to YEAR).")
                               .arg(*read.endlessLine)
                               .arg(QFileInfo(path).fileName());
    }
    // The days are handed over even when failure or badLines is filled, so a caller must look at
    // both before taking any.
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
    // A count short of size is a failure too; the reason is read before the temporary file is
    // given up.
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
