// A form: one window's tree of named objects and the event methods that bring it to life.
//
// The event model. Every key pressed in any object of the form first reaches keyPhysical (the
// form-level pre-filter), which may stop the host's own handling of it. The pointer entering and
// leaving an object raises mouseEnter and mouseExit. Before the focus moves, the object that has
// it is asked canDepart and the object that would get it canArrive; either may refuse, and the
// focus then stays. Tab, Shift+Tab, a mouse click and moveTo() all go through the same gate.
// Closing the window is refused only by a form whose mayClose() says no (one holding unsaved work
// whose user chose to stay).
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "trellium/host/form_host.h"
#include "trellium/host/objects.h"

namespace trellium::host {

// What keyPhysical knows of a key press.
class KeyEvent {
  public:
    KeyEvent(bool altDown, QString vChar, QWidget* object = nullptr)
        : altDown_(altDown), vChar_(std::move(vChar)), object_(object) {}
    bool isAltKeyDown() const { return altDown_; }
    // The key as text: "C" and "D" for those letters, whatever the Shift state; "Enter" for
    // either Enter key.
    const QString& vChar() const { return vChar_; }
    // The object the key was pressed in: a field for its value area.
    QWidget* object() const { return object_; }
    // Stops the host's own handling of the key.
    void disableDefault() { defaultDisabled_ = true; }
    bool isDefaultDisabled() const { return defaultDisabled_; }

  private:
    bool altDown_;
    QString vChar_;
    QWidget* object_;
    bool defaultDisabled_ = false;
};

// A form's code named an object that its layout table does not hold, or holds as another kind.
class LayoutError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Page;

class Form : public QObject {
    Q_OBJECT

  public:
    ~Form() override;

    // The page: the drawing surface that holds every object of the form.
    QWidget* page() const;
    // The object at a path from the page, such as "Page.CalcDateBox.PrevWorkDayField", or
    // nullptr.
    QWidget* object(const QString& path) const;
    // The size of the window's inner area: the page, and any strip beside it.
    virtual QSize windowInnerSize() const { return page()->size(); }

    // The form's own events, run by the program as the window opens and closes.
    virtual void open() {}
    virtual void close() {}
    // Asked before the window closes, however the user asks for it; false keeps it open. A form
    // that holds work not yet saved asks its user here.
    virtual bool mayClose() { return true; }
    // The working folder has changed under the open form. A form that keeps nothing read from the
    // folder's table (it takes its figures away, say) gives true; false, as here, has the host
    // open the form afresh in its window, reading the new folder.
    virtual bool workingFolderChanged() { return false; }
    // Another form hands this one a value to take up (a date to calculate, say). False when the
    // form takes no such value.
    virtual bool openWith(const QString& argument) {
        Q_UNUSED(argument);
        return false;
    }

    // Moves the focus to the object (a field or a button), through the form's gate. False when
    // the move was refused or the object cannot take the focus.
    bool moveTo(QWidget* object);

    // The name under which a closing of the form appears as the focus's destination.
    static constexpr const char* kFormDestination = "#FormData1";

  protected:
    // Builds the objects of the layout table and starts dispatching their events.
    Form(FormHost& host, const std::vector<ObjectSpec>& rows);

    FormHost& host() const { return host_; }

    // The object at path as the widget it is built as. A form resolves each object it works
    // with once, as it is built: a path that names nothing, or an object of another kind, throws
    // LayoutError naming the path, so a slip in a path shows the first time the form is opened.
    template <class T>
    T* resolve(const QString& path) const {
        QWidget* found = object(path);
        T* typed = qobject_cast<T*>(found);
        if (typed == nullptr) {
            throw LayoutError(unresolved(path, T::staticMetaObject.className(), found));
        }
        return typed;
    }
    // The value area of the field at path: the field itself when it has no label.
    QLineEdit* resolveValueArea(const QString& path) const;
    // Edit mode: the given input fields accept typing, and the first of them takes the focus.
    void edit(const std::vector<QWidget*>& inputFields);

    virtual void keyPhysical(KeyEvent& event) { Q_UNUSED(event); }
    virtual void mouseEnter(QWidget* object) { Q_UNUSED(object); }
    virtual void mouseExit(QWidget* object) { Q_UNUSED(object); }
    // from is about to lose the focus to the object named destination; false keeps it.
    virtual bool canDepart(QWidget* from, const QString& destination) {
        Q_UNUSED(from);
        Q_UNUSED(destination);
        return true;
    }
    // The focus is about to arrive at to; false refuses it.
    virtual bool canArrive(QWidget* to) {
        Q_UNUSED(to);
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class Page;
    void build(const std::vector<ObjectSpec>& rows);
    static std::string unresolved(const QString& path, const char* wanted, const QWidget* found);
    bool requestFocus(QWidget* target, Qt::FocusReason reason);
    bool tabFrom(bool forward);

    FormHost& host_;
    QPointer<Page> page_;
};

}  // namespace trellium::host
