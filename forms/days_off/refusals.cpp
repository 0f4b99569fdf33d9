/*
 * Turns refusals into a beep followed by a message; mayEdit() has already told the user why when
 * it returns false, so its caller can simply stop.
 */
#include "refusals.h"

#include "days_off_texts.h"

namespace trellium::forms {

void refuse(host::FormHost& host, const QString& why) {
    host.beep();
    host.message(why);
}

void refuseUnreadableTable(host::FormHost& host, const DaysOffDocument& document) {
    refuse(host, unreadableTableText(document.tableName()));
}

bool mayEdit(host::FormHost& host, const DaysOffDocument& document) {
    if (document.tableReadable()) {
        return true;
    }
    refuseUnreadableTable(host, document);
    return false;
}

}  // namespace trellium::forms
