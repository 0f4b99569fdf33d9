// The work-day library as the SQL functions of one connection use it: opened by name when the
// extension is loaded into the connection, and answering each statement from a snapshot of the
// days-off table that the connection itself resolves (days_off/connection_rows.h).
//
// Within one statement every row sees one state of the table. The first call of any of the
// functions in a statement pins a snapshot to that statement, as auxiliary data of the
// statement as a whole, which SQLite discards when the statement ends or is reset. Every later
// call in the statement answers from it, whatever the statement itself or anyone else writes
// meanwhile. The next statement takes the same snapshot again only while the table version
// (table_version.h) shows that nothing can have changed; otherwise it reads the table afresh.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "trellium/functions/extension_library.h"
#include "trellium/library.h"

namespace trellium::sql_functions {

class ConnectionLibrary {
  public:
    // The library opened from the installation that holds the loaded file containing
    // `addressInExtension`; nullptr with the reason in `why`.
    static std::unique_ptr<ConnectionLibrary> open(const void* addressInExtension,
                                                   std::string& why);

    // The library that answers for the statement that ctx is running in; nullptr with the
    // reason in `why` when the days-off table cannot be read.
    Library* forStatement(sqlite3_context* ctx, std::string& why);
    // The library already pinned to the statement that ctx is running in, or nullptr when no
    // call of the statement has pinned one yet: all that every row after the first asks.
    static Library* pinned(sqlite3_context* ctx);

    // The host through which the library shows its boxes.
    work_day_functions::BoxRecorder& host() { return opened_->boxes; }

  private:
    using Opened = work_day_functions::ExtensionLibrary;
    struct Snapshot;
    // A snapshot as a statement holds it.
    using Pinned = std::shared_ptr<const Snapshot>;

    explicit ConnectionLibrary(std::shared_ptr<Opened> opened) : opened_(std::move(opened)) {}
    std::shared_ptr<const Snapshot> read(sqlite3* db, std::string& why);

    std::shared_ptr<Opened> opened_;
    // The snapshot that the last statement answered from.
    std::shared_ptr<const Snapshot> current_;
};

}  // namespace trellium::sql_functions
