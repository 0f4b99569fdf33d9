/* The work-day answers as the PostgreSQL module's C shell asks for them.
 *
 * Everything behind these functions is C++, and nothing of it calls PostgreSQL: each function
 * returns, never raises, and never throws. A failure is an outcome with a status and its
 * message, which the shell turns into the error of the SQL call once the call here has returned.
 * PostgreSQL's errors can then never unwind through C++, and C++ exceptions never reach
 * PostgreSQL.
 *
 * Dates are PostgreSQL's day numbers (days from 2000-01-01, as in DateADT). */
#ifndef TRELLIUM_PG_BRIDGE_H
#define TRELLIUM_PG_BRIDGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum TrelliumStatus {
    TRELLIUM_VALUE,          /* the answer is `value` (a count, a number or a day number) */
    TRELLIUM_TEXT,           /* the answer is the text */
    TRELLIUM_NULL,           /* the answer is NULL */
    TRELLIUM_DATE_REFUSED,   /* argument `argument` names no day the functions answer for */
    TRELLIUM_TOO_FAR_APART,  /* the count does not fit; the text is the library's message */
    TRELLIUM_BAD_TEXT,       /* a calendar's text is not one; the text says where and why */
    TRELLIUM_CORRUPT,        /* a stored calendar value cannot be read */
    TRELLIUM_NO_LIBRARY,     /* the work-day library cannot be opened; the text says why */
    TRELLIUM_BAD_WEEKEND,    /* trellium.weekend names no weekend; the text says why */
    TRELLIUM_BAD_ROLL,       /* a roll argument names no roll rule; the text says so */
    TRELLIUM_BEYOND_TABLE,   /* workday_add's start or answer lies outside the table's years */
    TRELLIUM_NOT_A_WORK_DAY, /* workday_add's roll rule raise met a start that is a day off */
    TRELLIUM_OUT_OF_MEMORY,
    TRELLIUM_FAILED /* anything else the library refused; the text says why */
} TrelliumStatus;

typedef struct TrelliumOutcome {
    TrelliumStatus status;
    int32_t value;
    int argument;
    /* The text answer or the message: owned by the module, valid until the next call here. */
    const char* text;
    size_t length;
} TrelliumOutcome;

/* The seven work-day functions. */
typedef enum TrelliumFunction {
    TRELLIUM_WORKDAY_DIFF,
    TRELLIUM_WORKDAY_NUMBER,
    TRELLIUM_DAY_OFF_KIND,
    TRELLIUM_WORKDAY_DATE,
    TRELLIUM_PREV_WORK_DAY,
    TRELLIUM_WORK_DAYS_IN_MONTH,
    TRELLIUM_WORKDAY_ADD
} TrelliumFunction;

/* The weekend and the days off of one state of trellium.weekend and trellium.days_off, or of one
 * calendar value, with the work-day library's snapshot of them. */
typedef struct TrelliumDays TrelliumDays;

/* Texts of rows, each as its bytes and their count. */
typedef struct TrelliumTexts {
    int count;
    const char* const* texts;
    const int32_t* lengths;
} TrelliumTexts;

/* The days off of the rows of trellium.days_off (each a day and its description), by the rules
 * of the days-off table under the weekend that the rows of trellium.weekend name (their
 * weekdays; Saturday and Sunday for none); NULL, with the outcome saying why, on failure. */
TrelliumDays* trellium_days_of_rows(int count, const int32_t* days, TrelliumTexts descriptions,
                                    TrelliumTexts weekend, TrelliumOutcome* outcome);
/* The days off of a calendar value's payload (the bytes after its varlena header). */
TrelliumDays* trellium_days_of_calendar(const void* payload, size_t size, TrelliumOutcome* outcome);
/* The days off that a calendar's text lists. */
TrelliumDays* trellium_days_of_text(const char* text, TrelliumOutcome* outcome);
void trellium_days_free(TrelliumDays* days);

/* The calendar value of the days: its payload's size, and the payload written to `payload`. */
size_t trellium_calendar_size(const TrelliumDays* days);
void trellium_calendar_write(const TrelliumDays* days, void* payload);
/* What tells one calendar value from another, read from its payload; 0 for a payload too short
 * to hold one (which trellium_days_of_calendar refuses). */
uint64_t trellium_calendar_fingerprint(const void* payload, size_t size);
/* The calendar's text, as trellium_days_of_text reads it back: owned by the days, valid until
 * they are freed. NULL when out of memory. */
const char* trellium_calendar_text(TrelliumDays* days);

/* The answer of a function on the days: `first` is the date, `second` the end date of
 * workday_diff or the work-day number of workday_date. */
TrelliumOutcome trellium_answer(TrelliumDays* days, TrelliumFunction function, int32_t first,
                                int32_t second);

/* workday_add: the date `n` work days after the day `start` (before it for a negative n) under the
 * roll rule that the text names, `roll_length` bytes (workday for NULL). A refused start is
 * argument 0. */
TrelliumOutcome trellium_add_work_days(TrelliumDays* days, int32_t start, int32_t n,
                                       const char* roll, size_t roll_length);

/* The message for a refused date argument, shown as `shown`. */
TrelliumOutcome trellium_date_refusal(TrelliumFunction function, int argument, const char* shown);

#ifdef __cplusplus
}
#endif

#endif
