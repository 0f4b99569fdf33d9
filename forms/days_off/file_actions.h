// What the Days-Off form does with files: reads and saves the table, imports days off from a CSV
// or iCalendar file or from holiday rules, and exports the rows as CSV. Each comes back from the
// document as an outcome, which is shown here: a box for what failed, else a line on the status
// line before the summary of the rows. The texts are those of days_off_texts.h.
//
// A save that finds the table changed by another program asks whether to reload it, write over
// that change (saying what that would undo) or keep the edits unsaved.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/host/form_host.h"

namespace trellium::forms {

class FileActions : public QObject {
    Q_OBJECT

  public:
    // The file dialogs and the dialogs of Import... and New from Rules... stand over the page.
    FileActions(DaysOffDocument& document, QWidget* page, host::FormHost& host);

    // The folder of the shipped holiday rules: by default the installation's.
    void setRulesFolder(std::filesystem::path folder) { rulesFolder_ = std::move(folder); }

    // Reads the table afresh, dropping every edit. When the file cannot be read as a days-off
    // table, the box that says why, for the caller to show (tell) once the form stands as it will.
    QString load();
    void tell(const QString& failure);
    // Writes the table, and shows how that went; true when it is written.
    bool save();
    // Asks for a file, then imports or exports it.
    void chooseImport();
    void chooseExport();
    // Adds the days off of a file, and shows how that went; true when added. An iCalendar file's
    // events are offered first, each to tick.
    bool importFrom(const QString& path);
    // Offers the shipped holiday rules and the years, the first of them thisYear, and adds the
    // days off they give; true when added.
    bool newFromRules(int thisYear);
    // Writes the rows that name a day to a CSV file, and shows how that went; true when written.
    bool exportTo(const QString& path);

  private:
    // Shows how a save went; true when the table is written.
    bool showSaved(const SaveOutcome& outcome);
    // Asks what to do about a table that another program has changed; true when the edits are
    // written over it.
    bool askAboutChangedTable(const SaveOutcome& outcome);
    bool importCalendar(const QString& path, const QByteArray& bytes);
    // Makes the step of adding days off, and shows how that went; true when added.
    bool addDaysOff(const std::function<ImportOutcome()>& add);
    void stop(const QString& text);
    // The summary of the rows, on the status line after the line given.
    void showSummary(const QString& line = QString());

    DaysOffDocument& document_;
    QWidget* page_;
    host::FormHost& host_;
    std::filesystem::path rulesFolder_;
};

}  // namespace trellium::forms
