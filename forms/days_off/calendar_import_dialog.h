// The dialog that offers the events of an iCalendar file before any of their days is added: a
// list of the events, each with a box to tick and the days it gives, every one ticked at first;
// what the reading noted (a file read as Windows-1252, rules cut) and the zone in which the
// file's times in UTC were counted, with where that zone came from; a choice of another zone,
// which reads the file again; and texts that tick the events by what they hold, as
// `workdays days-off import --only` and `--skip` take them. OK gives the days off of the ticked
// events, Cancel nothing.
//
// The file is read away from the window, so that the dialog answers, and Cancel works, while a
// big file is read; its controls wait until the events are there.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trellium/forms/days_off/calendar_events.h"
#include "trellium/forms/days_off/calendar_reading.h"
#include "trellium/forms/days_off/days_off_document.h"

namespace trellium::forms {

class CalendarImportDialog : public QDialog {
    Q_OBJECT

  public:
    // Offers the events of the file of that name, whose bytes these are; the counts of what OK
    // adds are those of the document's rows as they stand.
    CalendarImportDialog(const QString& fileName, const QByteArray& bytes,
                         const DaysOffDocument& document, QWidget* parent = nullptr);
    ~CalendarImportDialog() override;

    // The days off of the ticked events, in date order, each date once.
    std::vector<DayOff> daysOff() const { return events_.tickedDaysOff(); }
    // When the file could not be read as a calendar whose events can be listed, the reading that
    // says why; the dialog is then closed as cancelled.
    const std::optional<CalendarReading>& failedReading() const { return failed_; }
    // While the file is read.
    bool isReading() const { return watcher_.isRunning(); }
    // Reads the file again with its times in UTC counted in the zone named; a name that is no
    // zone of the system's time-zone database is refused, saying so. False when refused.
    bool chooseZone(const QString& name);

    // What the dialog holds, for a caller that looks on.
    CalendarEvents& events() { return events_; }
    QTableView* list() const { return list_; }
    QComboBox* zoneBox() const { return zoneBox_; }
    QLineEdit* onlyEdit() const { return onlyEdit_; }
    QLineEdit* skipEdit() const { return skipEdit_; }
    QLabel* notesText() const { return notesText_; }
    QLabel* zoneProblem() const { return zoneProblem_; }
    QLabel* summaryText() const { return summaryText_; }
    QPushButton* okButton() const { return okButton_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The parts of the dialog: the zone's choice (giving its label), the list of the events, and
    // the texts and buttons that tick them (giving their rows).
    QLabel* setUpZone();
    void setUpList();
    QLayout* setUpFilters();
    void read(const std::optional<std::string>& zone);
    void showReading(CalendarReading reading);
    void showZone(const CalendarReading& reading);
    void showTicked();
    void tickByFilter();
    // The controls answer only while no reading is under way.
    void setControlsEnabled(bool enabled);

    const QString fileName_;
    // The file's text, shared with a reading under way, which may end after the dialog.
    std::shared_ptr<const std::string> text_;
    const DaysOffDocument& document_;
    CalendarEvents events_;
    QFutureWatcher<CalendarReading> watcher_;
    std::optional<CalendarReading> failed_;
    // The zone of the times in UTC as last read.
    std::string zone_;

    QLabel* notesText_;
    QComboBox* zoneBox_;
    QLabel* zoneProblem_;
    QTableView* list_;
    QLineEdit* onlyEdit_;
    QLineEdit* skipEdit_;
    QPushButton* tickAll_;
    QPushButton* untickAll_;
    QLabel* summaryText_;
    QPushButton* okButton_;
};

}  // namespace trellium::forms
