// A form in a real window on the offscreen platform, its boxes and beeps recorded, working in a
// temporary directory that holds the example days-off table (Monday 5/29/1995 and Tuesday
// 7/4/1995). The library is opened by name from the build tree, as the program does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/support/days_off_fixture.h"
#include "tests/support/recording_alerts.h"
#include "trellium/host/host_window.h"

// Test messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace trellium::testing {

// How far each channel of a pixel may lie from the colour sought.
inline constexpr int kColourTolerance = 48;

// Whether the colour lies within tolerance of the other, channel by channel.
inline bool colourNear(QColor c, QColor colour, int tolerance = kColourTolerance) {
    return std::abs(c.red() - colour.red()) <= tolerance &&
           std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
}

// How many pixels of the picture lie within tolerance of the colour, channel by channel.
inline int pixelsNear(const QImage& picture, QColor colour, int tolerance = kColourTolerance) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += colourNear(picture.pixelColor(x, y), colour, tolerance);
        }
    }
    return count;
}

// The number of columns of the picture that hold at least minimum pixels near the colour.
inline int columnsNear(const QImage& picture, QColor colour, int minimum) {
    int columns = 0;
    for (int x = 0; x < picture.width(); ++x) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            count += colourNear(picture.pixelColor(x, y), colour);
        }
        columns += count >= minimum;
    }
    return columns;
}

class FormTest : public ::testing::Test {
  protected:
    // The window's Forms menu offers the form itself.
    explicit FormTest(const host::FormEntry& entry) : FormTest(std::vector{entry}) {}
    // The window of the first of the forms; its Forms menu offers them all.
    explicit FormTest(std::vector<host::FormEntry> entries)
        : desktop(std::move(entries), alerts), window(desktop.forms().front(), alerts, &desktop) {}

    // The form opens on the example table.
    void SetUp() override { openFormOn(kExampleRows); }

    // Opens the form on the table as it stands in the working directory.
    void openForm() {
        window.openForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void openFormOn(const std::vector<Row>& rows) {
        dir.writeTable(rows);
        openForm();
    }

    QWidget* object(const char* path) { return window.form().object(QString::fromUtf8(path)); }
    QLineEdit* value(const char* path) { return host::valueArea(object(path)); }
    // The object that holds the focus: a field for its value area.
    QWidget* focused() { return host::objectOf(QApplication::focusWidget()); }

    // Types into a field as the user does: puts the focus there, then the keys.
    void type(const char* path, const QString& keys) {
        ASSERT_TRUE(window.form().moveTo(object(path))) << path;
        QTest::keyClicks(value(path), keys);
    }
    // The user can see where the focus is: in an empty value area, a caret in the value's white
    // at least two pixels wide and as tall as a line of the value; on a button, a black frame
    // around its face, which the button without the focus does not have.
    void expectFocusShows(const char* path) {
        QWidget* target =
            host::kindOf(object(path)) == host::Kind::Field ? value(path) : object(path);
        ASSERT_TRUE(window.form().moveTo(object(path)));
        ASSERT_EQ(QApplication::focusWidget(), target);
        const QImage focusedPicture = target->grab().toImage();
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            ASSERT_TRUE(edit->text().isEmpty());
            const int lineHeight = QFontMetrics(edit->font()).height();
            EXPECT_GE(columnsNear(focusedPicture, Qt::white, lineHeight * 3 / 4), 2) << "caret";
            return;
        }
        const int frameLength = 2 * (target->width() + target->height()) - 40;
        target->clearFocus();
        const QImage unfocused = target->grab().toImage();
        EXPECT_GE(pixelsNear(focusedPicture, Qt::black) - pixelsNear(unfocused, Qt::black),
                  2 * frameLength)
            << "focus frame";
    }

    // Keys as the user types them: into whatever has the keyboard focus.
    void typeKeys(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    // A key with Alt, pressed in whatever has the focus.
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    // Clicks an object as the user does: a field in its value area, a button on its face.
    void click(const char* path) {
        QWidget* target = object(path);
        if (host::kindOf(target) == host::Kind::Field) {
            target = host::valueArea(target);
        }
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Opens the Forms menu with a click on its title, then closes it again with Escape.
    void clickFormsMenuThenEscape() {
        QMenuBar* bar = window.menuBar();
        ASSERT_FALSE(bar->actions().isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(bar->actions().front()).center());
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "the menu did not open";
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // What the window does once the menu has gone (the platform's own events are left alone:
        // offscreen, a closed popup would leave no window active).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The pointer moving onto an object and off it again.
    void enter(QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    }
    void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    // The boxes the window was asked to show, and how often it beeped.
    const std::vector<ShownBox>& shownBoxes() const { return alerts.shown(); }
    int beeps() const { return alerts.beeps(); }

    WorkingDirectory dir;
    RecordingAlerts alerts;
    host::Desktop desktop;
    host::HostWindow window;
};

}  // namespace trellium::testing
