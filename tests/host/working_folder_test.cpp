// The working folder: where a start works, what is remembered, and what the open forms do when
// the user chooses another folder. Settings live in a file of the test's own, never the user's.
#include "trellium/host/working_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <optional>

#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_alerts.h"
#include "trellium/host/desktop.h"
#include "trellium/host/form.h"
#include "trellium/host/host_window.h"

namespace trellium::testing {
namespace {

namespace fs = std::filesystem;
using host::Kind;
using host::WorkingFolder;

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A folder of the test, with a days-off table in it or none; and settings of the test's own.
class WorkingFolderTest : public ::testing::Test {
  protected:
    fs::path folder(const char* name, bool withTable) {
        const fs::path path = fs::canonical(home.path()) / name;
        fs::create_directories(path);
        if (withTable) {
            fs::copy_file(home.tablePath(), path / "DAYS-OFF.DB");
        }
        return path;
    }
    void SetUp() override { home.writeTable(kExampleRows); }

    WorkingDirectory home;
    QSettings settings{text(home.path() / "settings.ini"), QSettings::IniFormat};
    WorkingFolder working{settings};
};

TEST_F(WorkingFolderTest, AFolderAskedForIsWorkedInAndRemembered) {
    const fs::path asked = folder("asked", false);
    QString why;
    ASSERT_TRUE(working.start(text(asked), &why)) << why.toStdString();
    EXPECT_EQ(WorkingFolder::current(), text(asked));
    EXPECT_EQ(working.remembered(), text(asked));
    // Remembered in the settings' file, for the next start.
    QSettings again(text(home.path() / "settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(WorkingFolder(again).remembered(), text(asked));
}

TEST_F(WorkingFolderTest, AStartWithoutATableWorksInTheFolderChosenLast) {
    const fs::path chosen = folder("chosen", true);
    const fs::path elsewhere = folder("elsewhere", false);
    const fs::path withTable = folder("with-table", true);
    QString why;
    ASSERT_TRUE(working.change(text(chosen), &why));

    // A start where a table is stays there; one where none is goes to the folder chosen last.
    fs::current_path(withTable);
    ASSERT_TRUE(working.start(std::nullopt, &why));
    EXPECT_EQ(WorkingFolder::current(), text(withTable));
    fs::current_path(elsewhere);
    ASSERT_TRUE(working.start(std::nullopt, &why));
    EXPECT_EQ(WorkingFolder::current(), text(chosen));
    EXPECT_TRUE(WorkingFolder::holdsTable(WorkingFolder::current()));

    // A folder gone since is no reason not to start: the start stays where it is.
    fs::remove_all(chosen);
    fs::current_path(elsewhere);
    ASSERT_TRUE(working.start(std::nullopt, &why));
    EXPECT_EQ(WorkingFolder::current(), text(elsewhere));
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeWorkedInIsRefusedAndNamed) {
    const fs::path file = home.tablePath();
    const QString before = WorkingFolder::current();
    for (const QString& asked : {text(home.path() / "missing"), text(file)}) {
        SCOPED_TRACE(asked.toStdString());
        QString why;
        EXPECT_FALSE(working.start(asked, &why));
        EXPECT_TRUE(why.contains(asked)) << why.toStdString();
        EXPECT_EQ(WorkingFolder::current(), before);
        EXPECT_EQ(working.remembered(), QString());
    }
}

TEST(WorkingFolderText, TheHomeFolderIsATilde) {
    const QString home = QDir::homePath();
    EXPECT_EQ(host::folderText(home), QStringLiteral("~"));
    EXPECT_EQ(host::folderText(home + QStringLiteral("/work/days")), QStringLiteral("~/work/days"));
    EXPECT_EQ(host::folderText(home + QStringLiteral("work")), home + QStringLiteral("work"));
    EXPECT_EQ(host::folderText(QStringLiteral("/srv/days/")), QStringLiteral("/srv/days"));
}

// A form that counts its openings, and follows a new folder or not, as the test says.
class FolderForm : public host::Form {
  public:
    FolderForm(host::FormHost& host, bool follows, bool mayClose)
        : Form(host, rows()), follows_(follows), mayClose_(mayClose) {
        ++made;
    }
    void open() override { host().setTitle(QStringLiteral("folder form")); }
    bool workingFolderChanged() override {
        ++followed;
        return follows_;
    }
    bool mayClose() override { return mayClose_; }

    static inline int made = 0;
    static inline int followed = 0;

  private:
    static const std::vector<host::ObjectSpec>& rows() {
        static const std::vector<host::ObjectSpec> page{
            {.parent = "", .name = "Page", .kind = Kind::Page, .rect = {0, 0, 3000, 1500}}};
        return page;
    }
    bool follows_;
    bool mayClose_;
};

host::FormEntry folderEntry(const char* command, bool follows, bool mayClose = true) {
    return {QString::fromUtf8(command), QString::fromUtf8(command),
            [=](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<FolderForm>(host, follows, mayClose);
            }};
}

QAction* workingFolderItem(host::HostWindow& window) {
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions()) {
        if (action->text() == QStringLiteral("Working &Folder...")) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(WorkingFolderTest, ChoosingAFolderMovesEveryOpenFormThere) {
    FolderForm::made = FolderForm::followed = 0;
    RecordingAlerts alerts;
    host::Desktop desktop({folderEntry("follows", true), folderEntry("reopens", false)}, alerts,
                          &working);
    host::HostWindow& first = desktop.open(desktop.forms()[0]);
    host::HostWindow& second = desktop.open(desktop.forms()[1]);
    ASSERT_EQ(FolderForm::made, 2);
    host::Form* followingForm = &first.form();

    const fs::path empty = folder("empty", false);
    alerts.chooseFolderWith(text(empty));
    ASSERT_NE(workingFolderItem(first), nullptr);
    workingFolderItem(first)->trigger();

    EXPECT_EQ(WorkingFolder::current(), text(empty));
    EXPECT_EQ(working.remembered(), text(empty));
    // The form that follows stays itself; the other is made afresh in its window.
    EXPECT_EQ(&first.form(), followingForm);
    EXPECT_EQ(FolderForm::made, 3);
    EXPECT_EQ(FolderForm::followed, 2);
    EXPECT_EQ(second.windowTitle(), QStringLiteral("folder form"));
    // Both show the folder; the window it was chosen in says there is no table there.
    for (host::HostWindow* window : {&first, &second}) {
        EXPECT_TRUE(window->folderShown().endsWith(QStringLiteral("empty"))) << window;
    }
    EXPECT_EQ(first.statusText(), host::noTableMessage());
    EXPECT_TRUE(alerts.shown().empty());

    // No folder chosen: nothing changes.
    workingFolderItem(first)->trigger();
    EXPECT_EQ(WorkingFolder::current(), text(empty));
}

TEST_F(WorkingFolderTest, AFormThatKeepsItsWorkKeepsTheFolder) {
    RecordingAlerts alerts;
    host::Desktop desktop({folderEntry("keeps", false, false)}, alerts, &working);
    host::HostWindow& window = desktop.open(desktop.forms()[0]);
    const QString before = WorkingFolder::current();
    EXPECT_FALSE(desktop.changeWorkingFolder(text(folder("other", true)), window));
    EXPECT_EQ(WorkingFolder::current(), before);
    EXPECT_EQ(working.remembered(), QString());
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("The working folder stays")));
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeWorkedInIsSaidInABox) {
    RecordingAlerts alerts;
    host::Desktop desktop({folderEntry("follows", true)}, alerts, &working);
    host::HostWindow& window = desktop.open(desktop.forms()[0]);
    EXPECT_FALSE(desktop.changeWorkingFolder(text(home.path() / "missing"), window));
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_TRUE(alerts.shown()[0].text.contains(QStringLiteral("missing")));
}

// Without a working folder to change, the Forms menu offers none.
TEST(WorkingFolderMenu, OnlyADesktopWithAWorkingFolderOffersIt) {
    RecordingAlerts alerts;
    host::Desktop desktop({folderEntry("follows", true)}, alerts);
    EXPECT_EQ(workingFolderItem(desktop.open(desktop.forms()[0])), nullptr);
}

}  // namespace
}  // namespace trellium::testing
