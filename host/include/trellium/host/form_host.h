// The services that the program gives a form while it is open.
#pragma once

#include <QString>

#include "trellium/host/alerts.h"
#include "trellium/host_services.h"

namespace trellium::host {

enum class MouseShape { Arrow, Wait };

// Everything a form asks of the program: the status line, boxes, beep, caption, pointer,
// batched screen updates and closing. The library's two boxes come through the same host.
class FormHost : public HostServices {
  public:
    // Puts the text on the status line; "" clears it.
    virtual void message(const QString& text) = 0;
    // Clears the status line if it still shows the text; anything said since then stays.
    virtual void withdrawMessage(const QString& text) = 0;
    virtual void beep() = 0;
    // The form window's caption; "" clears it.
    virtual void setTitle(const QString& text) = 0;
    virtual void setMouseShape(MouseShape shape) = 0;
    // With true, changes to the form are held back; with false, they are painted together.
    virtual void delayScreenUpdates(bool delay) = 0;
    // Closes the form's window; the form's close event runs.
    virtual void closeForm() = 0;
    // Asks the user the question and gives the index of the answer; a host that cannot ask gives
    // the escape answer.
    virtual int ask(const Question& question) { return question.escapeAnswer; }
    // Opens another of the program's forms, named by its command ("calculation"), or brings its
    // window to the front, and hands it the argument (Form::openWith). False when the program
    // has no such form or the form does not take the argument.
    virtual bool openFormWith(const QString& command, const QString& argument) {
        (void)command;
        (void)argument;
        return false;
    }

  protected:
    ~FormHost() = default;
};

}  // namespace trellium::host
