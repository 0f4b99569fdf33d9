// The machinery every form stands on, through small forms of its own: objects resolved when the
// form is built, and the program's windows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/support/recording_alerts.h"
#include "trellium/host/desktop.h"
#include "trellium/host/host_window.h"

namespace trellium::testing {
namespace {

using host::Kind;

// A page with one labeled field and one button.
const std::vector<host::ObjectSpec>& smallLayout() {
    static const std::vector<host::ObjectSpec> rows{
        {.parent = "", .name = "Page", .kind = Kind::Page, .rect = {0, 0, 3000, 1500}},
        {.parent = "Page",
         .name = "DateField",
         .kind = Kind::Field,
         .rect = {0, 0, 3000, 390},
         .labeled = true,
         .tabStop = true},
        {.parent = "Page.DateField",
         .name = "",
         .kind = Kind::EditRegion,
         .rect = {1500, 0, 1500, 390}},
        {.parent = "Page.DateField",
         .name = "Label",
         .kind = Kind::Text,
         .rect = {0, 0, 1500, 390},
         .text = "Date"},
        {.parent = "Page",
         .name = "CalcButton",
         .kind = Kind::Button,
         .rect = {0, 600, 1500, 555},
         .tabStop = true},
    };
    return rows;
}

// A form that resolves one object at a path of the test's choosing, as the given kind.
template <class T>
class ResolvingForm : public host::Form {
  public:
    ResolvingForm(host::FormHost& host, const QString& path)
        : Form(host, smallLayout()), object_(resolve<T>(path)) {}
    T* resolved() const { return object_; }

  private:
    T* object_;
};

template <class T>
host::FormEntry resolvingEntry(const char* path) {
    return {QStringLiteral("small"), QStringLiteral("&Small"),
            [path](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<ResolvingForm<T>>(host, QString::fromUtf8(path));
            }};
}

// Builds the window of a form resolving path as T; the message of the failure, or "" when none.
template <class T>
std::string failureOfBuilding(const char* path) {
    RecordingAlerts alerts;
    try {
        host::HostWindow window(resolvingEntry<T>(path), alerts);
        return "";
    } catch (const host::LayoutError& error) {
        return error.what();
    }
}

TEST(FormResolve, ObjectsResolveToTheirWidgetsWhenTheFormIsBuilt) {
    RecordingAlerts alerts;
    host::HostWindow window(resolvingEntry<QPushButton>("Page.CalcButton"), alerts);
    auto& form = static_cast<ResolvingForm<QPushButton>&>(window.form());
    EXPECT_EQ(form.resolved(), form.object(QStringLiteral("Page.CalcButton")));
    EXPECT_EQ(failureOfBuilding<QLabel>("Page.DateField.Label"), "");
}

TEST(FormResolve, AWrongPathOrKindFailsAsTheFormIsBuiltNamingThePath) {
    struct Case {
        std::string failure;
        const char* path;
        const char* mentions;  // besides the path
    };
    const Case cases[] = {
        {failureOfBuilding<QPushButton>("Page.CalcButon"), "Page.CalcButon", "QPushButton"},
        {failureOfBuilding<QPushButton>("Page.DateField"), "Page.DateField", "QPushButton"},
        {failureOfBuilding<QLabel>("UserInfoBox.DateField.Label"), "UserInfoBox.DateField.Label",
         "QLabel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_NE(c.failure.find(c.path), std::string::npos) << c.failure;
        EXPECT_NE(c.failure.find(c.mentions), std::string::npos) << c.failure;
    }
}

// A form that shows its caption while it is open.
class CaptionedForm : public host::Form {
  public:
    CaptionedForm(host::FormHost& host, QString caption)
        : Form(host, smallLayout()), caption_(std::move(caption)) {}
    void open() override { host().setTitle(caption_); }
    void close() override { host().setTitle(QString()); }

  private:
    QString caption_;
};

host::FormEntry captionedEntry(const char* command, const char* menuText) {
    return {QString::fromUtf8(command), QString::fromUtf8(menuText),
            [command](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<CaptionedForm>(host, QString::fromUtf8(command));
            }};
}

QAction* menuEntry(host::HostWindow& window, const char* text) {
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions()) {
        if (action->text() == QString::fromUtf8(text)) {
            return action;
        }
    }
    return nullptr;
}

// Each form is open in one window at most. The Forms menu opens a form that is not open in a
// window of its own, brings the window of one that is to the front, and opens one again once its
// window has been closed.
TEST(Desktop, TheFormsMenuOpensAFormOnceAndThenBringsItsWindowForward) {
    RecordingAlerts alerts;
    host::Desktop desktop({captionedEntry("first", "&First"), captionedEntry("second", "&Second")},
                          alerts);
    host::HostWindow& first = desktop.open(desktop.forms()[0]);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(desktop.windowOf(QStringLiteral("second")), nullptr);

    menuEntry(first, "&Second")->trigger();
    QPointer<host::HostWindow> second = desktop.windowOf(QStringLiteral("second"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.data(), &first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(), "second");

    // Chosen again from the other window, or from its own, the form comes to the front.
    for (host::HostWindow* from : {&first, second.data()}) {
        from->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(from));
        menuEntry(*from, "&Second")->trigger();
        EXPECT_EQ(desktop.windowOf(QStringLiteral("second")), second.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(second));
    }
    menuEntry(*second, "&First")->trigger();
    EXPECT_EQ(desktop.windowOf(QStringLiteral("first")), &first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first));

    // Closed, the window goes; the menu then opens the form afresh.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(second, nullptr);
    menuEntry(first, "&Second")->trigger();
    ASSERT_NE(desktop.windowOf(QStringLiteral("second")), nullptr);
    EXPECT_TRUE(desktop.windowOf(QStringLiteral("second"))->isVisible());
    EXPECT_TRUE(alerts.shown().empty());
}

// The window is the size of the page with its menu and status line, and stays so: it cannot be
// made larger, where the page would stand in a field of grey, nor smaller, where it would be cut.
TEST(Desktop, AWindowKeepsThePageSize) {
    RecordingAlerts alerts;
    host::Desktop desktop({captionedEntry("first", "&First")}, alerts);
    host::HostWindow& window = desktop.open(desktop.forms()[0]);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);
    for (const QSize asked : {QSize(1600, 1200), QSize(100, 80)}) {
        window.resize(asked);
        EXPECT_EQ(window.size(), size);
    }
    EXPECT_EQ(window.centralWidget()->size(), window.form().page()->size());
    EXPECT_GE(size.height(), window.menuBar()->height() + window.form().page()->height());
}

// A box stays on the screen whatever its text: a long one shows its first lines and the whole
// text under Show Details; a short one shows all of it.
TEST(MessageBoxAlerts, ALongTextShowsItsStartAndTheWholeUnderDetails) {
    QStringList many;
    for (int i = 1; i <= 2000; ++i) {
        many << QStringLiteral("line %1: bad").arg(i);
    }
    for (const QString& text : {QStringLiteral("One line.\n\nAnd another."), many.join('\n')}) {
        QString shown;
        QString details;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            details = box->detailedText();
            box->accept();
        });
        host::messageBoxAlerts().showBox(nullptr, host::BoxKind::Stop, QStringLiteral("Oops..."),
                                         text);
        if (text.size() < 100) {
            EXPECT_EQ(shown, text);
            EXPECT_EQ(details, QString());
        } else {
            EXPECT_EQ(shown.split('\n').size(), 21);
            EXPECT_TRUE(shown.startsWith(QStringLiteral("line 1: bad\n")));
            EXPECT_TRUE(
                shown.endsWith(QStringLiteral("and 1980 more lines: Show Details lists the "
                                              "whole text.")))
                << shown.toStdString();
            EXPECT_EQ(details, text);
        }
    }
}

}  // namespace
}  // namespace trellium::testing
