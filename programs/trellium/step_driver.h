// Scripted steps on an open form, for pictures of the forms and for looking at them without a
// person at the keyboard: "type:PATH=TEXT" puts the focus in the field at PATH (through the
// form's focus gate) and types TEXT key by key, "click:PATH" clicks the object's middle (a field's
// in its value area), "hover:PATH" moves the pointer onto it. PATH names an object from the page
// ("Page.UserInfoBox.DateField").
#pragma once

#include <QString>
#include <QStringList>

#include "trellium/host/host_window.h"

namespace trellium::programs {

// Runs the steps in order, then writes a picture of the window to screenshot unless it is empty.
// False, with a line on standard error, at the first step that names no object or is not a step,
// or when the picture cannot be written.
[[nodiscard]] bool runSteps(host::HostWindow& window, const QStringList& steps,
                            const QString& screenshot);

}  // namespace trellium::programs
