// The folder the program works in: the one whose DAYS-OFF.DB every form reads and the Days-Off
// form writes. The library opens the table by its name alone, from the working directory, so the
// working folder is the process's working directory itself.
//
// The folder chosen last (with --folder or Forms > Working Folder...) is remembered in the
// program's settings, for a start that finds no DAYS-OFF.DB in the folder it starts in, as a
// start from the desktop menu does in the home folder.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>

namespace trellium::host {

class WorkingFolder {
  public:
    // The folder chosen last is kept in settings.
    explicit WorkingFolder(QSettings& settings);

    // The folder the program works in now.
    static QString current();
    // True when the folder holds a file DAYS-OFF.DB (readable or not: reading it tells).
    static bool holdsTable(const QString& folder);

    // Where a start works: in the folder asked for, which is remembered, or else in the folder it
    // starts in when that holds a table, or else in the folder chosen last, if it is still there.
    // False, with why, when the folder asked for cannot be worked in.
    [[nodiscard]] bool start(const std::optional<QString>& asked, QString* why);

    // Makes the folder the working folder and remembers it. False, with why, when it cannot be
    // worked in; the working folder then stays as it was.
    [[nodiscard]] bool change(const QString& folder, QString* why);

    // The folder chosen last; "" when none is remembered.
    QString remembered() const;

  private:
    QSettings& settings_;
};

// The folder as the status line shows it, the home folder as "~": "~/work/days-off".
QString folderText(const QString& folder);

// What the status line says in a folder without DAYS-OFF.DB.
QString noTableMessage();

}  // namespace trellium::host
