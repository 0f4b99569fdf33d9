// How the Days-Off form refuses what it is asked: a beep, and why on the status line. A table that
// could not be read is refused every edit, so that the form never writes what it did not read.
#pragma once

#include <QString>

#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/host/form_host.h"

namespace trellium::forms {

void refuse(host::FormHost& host, const QString& why);
// Says that the table could not be read, so the form changes nothing.
void refuseUnreadableTable(host::FormHost& host, const DaysOffDocument& document);
// Whether the rows may be edited; when they may not, says so.
bool mayEdit(host::FormHost& host, const DaysOffDocument& document);

}  // namespace trellium::forms
