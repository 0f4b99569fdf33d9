// A form in a real window on the offscreen platform, its boxes and beeps recorded, working in a
// temporary directory that holds the example days-off table (Monday 5/29/1995 and Tuesday
// 7/4/1995). The library is opened by name from the build tree, as the program does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <ostream>

#include "days_off_fixture.h"
#include "host_window.h"
#include "recording_alerts.h"

// Test messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace trellium::testing {

// How many pixels of the picture lie within tolerance of the colour, channel by channel.
inline int pixelsNear(const QImage& picture, QColor colour, int tolerance = 48) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) <= tolerance &&
                     std::abs(c.green() - colour.green()) <= tolerance &&
                     std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

class FormTest : public ::testing::Test {
  protected:
    // The window's Forms menu offers the form itself.
    explicit FormTest(const host::FormEntry& entry)
        : desktop({entry}, alerts), window(entry, alerts, &desktop) {}

    void SetUp() override {
        dir.writeTable(kExampleRows);
        window.openForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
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
