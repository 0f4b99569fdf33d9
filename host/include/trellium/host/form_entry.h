// A form that the program can open: the name by which the command line asks for it, the text of
// its entry in the Forms menu, and how it is made for the window that shows it.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "trellium/host/form.h"
#include "trellium/host/form_host.h"

namespace trellium::host {

struct FormEntry {
    QString command;   // "calculation"
    QString menuText;  // "Work-Day &Calculation", the ampersand before the menu's shortcut
    std::function<std::unique_ptr<Form>(FormHost&)> create;
};

}  // namespace trellium::host
