// What assistive technology is told of a form's objects: each field, result and button named
// after its label, described by its help, and a list set into a box named after the box.
#include "trellium/host/accessibility.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tests/support/recording_alerts.h"
#include "trellium/host/form.h"
#include "trellium/host/host_window.h"

namespace trellium::testing {
namespace {

using host::Frame;
using host::Kind;

// A box with a heading, a labeled field, an unlabeled one beside a text, and a button.
const std::vector<host::ObjectSpec>& namedLayout() {
    // Each row names its parent by dotted path, and a parent's row stands before its children's.
    // The two fields get their labels differently: DateField has labeled set and a child row
    // called Label, while TotalField points through labelledBy at its sibling Label2. TotalField
    // also has no help, which is the case where the description must stay empty. The rows are
    // static, so the returned reference stays valid after the call.
    static const std::vector<host::ObjectSpec> rows{
        {.parent = "", .name = "Page", .kind = Kind::Page, .rect = {0, 0, 6000, 3000}},
        {.parent = "Page", .name = "Box", .kind = Kind::Box, .rect = {0, 0, 6000, 3000}},
        {.parent = "Page.Box",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {0, 0, 3000, 300},
         .frame = Frame::Heading,
         .text = "Rows of the Table"},
        {.parent = "Page.Box",
         .name = "DateField",
         .kind = Kind::Field,
         .rect = {0, 300, 3000, 390},
         .labeled = true,
         .tabStop = true,
         .help = "Enter Date."},
        {.parent = "Page.Box.DateField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {1500, 0, 1500, 390}},
        {.parent = "Page.Box.DateField",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {0, 0, 1500, 390},
         .text = "Date [Example: 5/7/1989] :"},
        {.parent = "Page.Box",
         .name = "Label2",
         .kind = Kind::Text,
         .rect = {0, 900, 3000, 480},
         .text = "Total number of work days in this\r\nmonth......................"},
        {.parent = "Page.Box",
         .name = "TotalField",
         .kind = Kind::Field,
         .rect = {3000, 900, 1245, 345},
         .labelledBy = "Label2"},
        {.parent = "Page.Box",
         .name = "CalcButton",
         .kind = Kind::Button,
         .rect = {0, 1500, 1500, 555},
         .tabStop = true,
         .help = "Calculate it."},
        {.parent = "Page.Box.CalcButton",
         .name = "",
         .kind = Kind::Text,
         .rect = {100, 100, 1300, 300},
         .text = "Calculate",
         .underlineFirstLetter = true},
    };
    return rows;
}

// The list has no row in the layout, and nothing here gives it a label or an accessible name, so
// any name it ends up with has to come from the box around it. It is created after the Form
// constructor has finished, so naming done only inside that constructor would miss it.
class NamedForm : public host::Form {
  public:
    explicit NamedForm(host::FormHost& host) : Form(host, namedLayout()) {
        // A widget of the form's own, set into the box.
        auto* list = new QListWidget(object(QStringLiteral("Page.Box")));
        // The test finds the list by this object name; the box, as its parent, owns and deletes
        // it.
        list->setObjectName(QStringLiteral("List"));
    }
};

host::FormEntry namedEntry() {
    return {QStringLiteral("named"), QStringLiteral("&Named"),
            [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<NamedForm>(host);
            }};
}

TEST(AccessibleNames, ALabelNamesWithoutItsDotsAndColon) {
    // Only what trails is dropped: "Date [Example: 5/7/1989] :" loses its last colon and the space
    // before it, but keeps the colon after Example. A line break inside a label becomes one space,
    // so "the\r\nprevious month....." ends as "the previous month". An empty label gives an empty
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"Date [Example: 5/7/1989] :", "Date [Example: 5/7/1989]"},
        {"This work-day number..........................", "This work-day number"},
        {"The date of the same work day in the\r\nprevious month.....",
         "The date of the same "
         "work day in the "
         "previous month"},
        {"Import...", "Import"},
        {"Date :", "Date"},
        {"Calculate", "Calculate"},
        {"", ""},
    };
    for (const auto& [label, name] : cases) {
        EXPECT_EQ(host::accessibleNameOf(QString::fromUtf8(label)), QString::fromUtf8(name))
            << label;
    }
}

TEST(AccessibleNames, EveryFieldAndButtonIsNamedAndDescribed) {
    // Declared ahead of the window, so it is destroyed after the window that is handed it.
    RecordingAlerts alerts;
    host::HostWindow window(namedEntry(), alerts);
    host::Form& form = window.form();
    // For this field the name and description are read from the line edit that valueArea returns;
    // for TotalField below, they are read from the field's own widget.
    QLineEdit* date = host::valueArea(form.object(QStringLiteral("Page.Box.DateField")));
    QWidget* total = form.object(QStringLiteral("Page.Box.TotalField"));
    QWidget* button = form.object(QStringLiteral("Page.Box.CalcButton"));
    // findChild searches all levels below the page, so it reaches the list inside the box.
    QWidget* list = form.page()->findChild<QListWidget*>(QStringLiteral("List"));
    EXPECT_EQ(date->accessibleName(), QStringLiteral("Date [Example: 5/7/1989]"));
    EXPECT_EQ(date->accessibleDescription(), QStringLiteral("Enter Date."));
    EXPECT_EQ(total->accessibleName(), QStringLiteral("Total number of work days in this month"));
    EXPECT_EQ(total->accessibleDescription(), QString());
    // The label's underlined letter is markup; the name is the words alone.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Calculate"));
    EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Calculate it."));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Rows of the Table"));
}

TEST(AccessibleNames, ANewLabelGivesANewName) {
    RecordingAlerts alerts;
    host::HostWindow window(namedEntry(), alerts);
    auto* label = qobject_cast<QLabel*>(window.form().object(QStringLiteral("Page.Box.Label2")));
    // The call receives only the label, yet the field tied to it by labelledBy must be renamed as
    // well.
    host::setText(label, QStringLiteral("This date work-day number.................."));
    // The visible text keeps its dots; only the name derived from it loses them.
    EXPECT_EQ(label->text(), QStringLiteral("This date work-day number.................."));
    EXPECT_EQ(window.form().object(QStringLiteral("Page.Box.TotalField"))->accessibleName(),
              QStringLiteral("This date work-day number"));
}

}  // namespace
}  // namespace trellium::testing
