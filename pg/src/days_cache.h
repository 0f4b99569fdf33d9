/* Where the functions take their weekend and days off from: trellium.weekend and
 * trellium.days_off as the statement sees them, or a calendar value given as an argument. Either is
 * read once and kept while it holds, not read for every row. The days belong to the cache: a caller
 * uses them for one call only. */
#ifndef TRELLIUM_PG_DAYS_CACHE_H
#define TRELLIUM_PG_DAYS_CACHE_H

#include <postgres.h>

#include <fmgr.h>

#include "bridge.h"

/* The weekend and the days off of trellium.weekend and trellium.days_off in the state that the
 * running statement sees. The tables are read at the first call of any of the functions in a
 * statement, and read again only when the state the statement sees can differ: another
 * statement, another transaction or subtransaction, another user, or changes that this one made. */
TrelliumDays* trellium_statement_days(void);

/* The days off of the calendar value in argument `argno` of the call. */
TrelliumDays* trellium_calendar_days(FunctionCallInfo fcinfo, int argno);

/* Raises the error of a failed outcome; does not return. */
pg_attribute_noreturn() void trellium_raise(TrelliumOutcome outcome);

#endif
