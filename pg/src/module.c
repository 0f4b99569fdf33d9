/* The C shell of the PostgreSQL extension trellium: the SQL functions as PostgreSQL calls them.
 *
 * Each function reads its arguments, asks the bridge (bridge.h) for the answer, and only then
 * hands PostgreSQL the value or raises the error: the work behind the bridge is C++ that never
 * calls PostgreSQL, so no PostgreSQL error can unwind through it. Every function is STRICT: a
 * NULL argument gives NULL without a call. */
#include <postgres.h>

#include <fmgr.h>
#include <utils/builtins.h>
#include <utils/date.h>

#include "bridge.h"
#include "days_cache.h"

PG_MODULE_MAGIC;

/* Raises the error of a date argument that names no day the functions answer for, shown as
 * PostgreSQL shows dates. */
static pg_attribute_noreturn() void refuse_date(TrelliumFunction function, int argument,
                                                DateADT date) {
    char* shown = DatumGetCString(DirectFunctionCall1(date_out, DateADTGetDatum(date)));
    trellium_raise(trellium_date_refusal(function, argument, shown));
}

/* The answer of a function whose arguments are one or two dates, or a date and a work-day
 * number, and, in its IMMUTABLE form, a calendar value last: from that value, or else from
 * trellium.weekend and trellium.days_off as the statement sees them. */
static Datum answer(FunctionCallInfo fcinfo, TrelliumFunction function, int arguments) {
    DateADT first = PG_GETARG_DATEADT(0);
    int32 second = 0;
    TrelliumDays* days;
    TrelliumOutcome outcome;

    if (function == TRELLIUM_WORKDAY_DIFF) {
        second = PG_GETARG_DATEADT(1);
    } else if (function == TRELLIUM_WORKDAY_DATE) {
        second = PG_GETARG_INT32(1);
    }
    days = PG_NARGS() > arguments ? trellium_calendar_days(fcinfo, arguments)
                                  : trellium_statement_days();
    outcome = trellium_answer(days, function, first, second);
    switch (outcome.status) {
        case TRELLIUM_VALUE:
            return Int32GetDatum(outcome.value);
        case TRELLIUM_TEXT:
            PG_RETURN_TEXT_P(cstring_to_text_with_len(outcome.text, (int)outcome.length));
        case TRELLIUM_NULL:
            PG_RETURN_NULL();
        case TRELLIUM_DATE_REFUSED:
            refuse_date(function, outcome.argument, outcome.argument == 0 ? first : second);
        default:
            trellium_raise(outcome);
    }
}

/* The C function `symbol` of the SQL function that `function` answers, which takes `arguments`
 * arguments before its calendar. */
#define TRELLIUM_SQL_FUNCTION(symbol, function, arguments) \
    PG_FUNCTION_INFO_V1(symbol);                           \
    Datum symbol(PG_FUNCTION_ARGS) {                       \
        return answer(fcinfo, function, arguments);        \
    }

TRELLIUM_SQL_FUNCTION(trellium_workday_diff, TRELLIUM_WORKDAY_DIFF, 2)
TRELLIUM_SQL_FUNCTION(trellium_workday_number, TRELLIUM_WORKDAY_NUMBER, 1)
TRELLIUM_SQL_FUNCTION(trellium_day_off_kind, TRELLIUM_DAY_OFF_KIND, 1)
TRELLIUM_SQL_FUNCTION(trellium_workday_date, TRELLIUM_WORKDAY_DATE, 2)
TRELLIUM_SQL_FUNCTION(trellium_prev_work_day, TRELLIUM_PREV_WORK_DAY, 1)
TRELLIUM_SQL_FUNCTION(trellium_work_days_in_month, TRELLIUM_WORK_DAYS_IN_MONTH, 1)

/* workday_add(start, n [, roll] [, calendar]): the date n work days on from the start, under the
 * roll rule that the text after n names (workday without it); from the calendar value given last
 * in its IMMUTABLE forms, from trellium.weekend and trellium.days_off as the statement sees them
 * in the others. */
static Datum added(FunctionCallInfo fcinfo, bool takes_calendar) {
    DateADT start = PG_GETARG_DATEADT(0);
    int32 n = PG_GETARG_INT32(1);
    int before_calendar = takes_calendar ? PG_NARGS() - 1 : PG_NARGS();
    text* roll = before_calendar > 2 ? PG_GETARG_TEXT_PP(2) : NULL;
    TrelliumDays* days = takes_calendar ? trellium_calendar_days(fcinfo, before_calendar)
                                        : trellium_statement_days();
    TrelliumOutcome outcome =
        trellium_add_work_days(days, start, n, roll != NULL ? VARDATA_ANY(roll) : NULL,
                               roll != NULL ? VARSIZE_ANY_EXHDR(roll) : 0);
    switch (outcome.status) {
        case TRELLIUM_VALUE:
            return DateADTGetDatum(outcome.value);
        case TRELLIUM_DATE_REFUSED:
            refuse_date(TRELLIUM_WORKDAY_ADD, 0, start);
        default:
            trellium_raise(outcome);
    }
}

PG_FUNCTION_INFO_V1(trellium_workday_add);
Datum trellium_workday_add(PG_FUNCTION_ARGS) {
    return added(fcinfo, false);
}

PG_FUNCTION_INFO_V1(trellium_workday_add_calendar);
Datum trellium_workday_add_calendar(PG_FUNCTION_ARGS) {
    return added(fcinfo, true);
}

/* The calendar value of the days, as a new varlena. The days are C++'s, and are freed here
 * should the value's memory not be had. */
static struct varlena* calendar_value(TrelliumDays* days, bool free_days) {
    struct varlena* volatile value = NULL;
    size_t size = trellium_calendar_size(days);
    PG_TRY();
    {
        if (size == 0) {
            ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
        }
        value = palloc(VARHDRSZ + size);
        SET_VARSIZE(value, VARHDRSZ + size);
        trellium_calendar_write(days, VARDATA(value));
    }
    PG_FINALLY();
    {
        if (free_days) {
            trellium_days_free(days);
        }
    }
    PG_END_TRY();
    return value;
}

/* trellium.calendar(): the weekend and the days off of trellium.weekend and trellium.days_off as
 * the statement sees them. */
PG_FUNCTION_INFO_V1(trellium_calendar);
Datum trellium_calendar(PG_FUNCTION_ARGS) {
    (void)fcinfo; /* the function takes no argument */
    PG_RETURN_POINTER(calendar_value(trellium_statement_days(), false));
}

/* The input of a calendar value: its text, which must list the days off in its form. */
PG_FUNCTION_INFO_V1(trellium_calendar_in);
Datum trellium_calendar_in(PG_FUNCTION_ARGS) {
    const char* text = PG_GETARG_CSTRING(0);
    TrelliumOutcome outcome;
    TrelliumDays* days = trellium_days_of_text(text, &outcome);
    if (days == NULL) {
        if (outcome.status != TRELLIUM_BAD_TEXT) {
            trellium_raise(outcome);
        }
        ereport(ERROR, (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
                        errmsg("invalid input syntax for type trellium.calendar: \"%s\"", text),
                        errdetail("%.*s", (int)outcome.length, outcome.text)));
    }
    PG_RETURN_POINTER(calendar_value(days, true));
}

/* The output of a calendar value: its text. */
PG_FUNCTION_INFO_V1(trellium_calendar_out);
Datum trellium_calendar_out(PG_FUNCTION_ARGS) {
    struct varlena* value = PG_DETOAST_DATUM_PACKED(PG_GETARG_DATUM(0));
    TrelliumOutcome outcome;
    TrelliumDays* volatile days =
        trellium_days_of_calendar(VARDATA_ANY(value), VARSIZE_ANY_EXHDR(value), &outcome);
    char* volatile shown = NULL;
    if (days == NULL) {
        trellium_raise(outcome);
    }
    PG_TRY();
    {
        const char* text = trellium_calendar_text(days);
        if (text == NULL) {
            ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
        }
        shown = pstrdup(text);
    }
    PG_FINALLY();
    { trellium_days_free(days); }
    PG_END_TRY();
    PG_RETURN_CSTRING(shown);
}
