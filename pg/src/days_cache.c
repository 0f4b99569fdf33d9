/* The days off that the functions answer from, read once and kept while they hold. */
#include "days_cache.h"

#include <access/detoast.h>
#include <access/xact.h>
#include <catalog/namespace.h>
#include <executor/spi.h>
#include <miscadmin.h>
#include <storage/proc.h>
#include <utils/builtins.h>
#include <utils/date.h>
#include <utils/lsyscache.h>
#include <utils/memutils.h>
#include <utils/snapmgr.h>

/* Every name is written out with its schema, so that no search path can put another table,
 * type or cast in its place. */
static const char* const kReadDaysOff =
    "SELECT day::pg_catalog.date, description::pg_catalog.text FROM trellium.days_off";
static const char* const kReadWeekend = "SELECT weekday::pg_catalog.text FROM trellium.weekend";

/* What decides which rows of trellium.days_off a read sees: the snapshot it reads with (the
 * transactions it counts as done, and the last command of this transaction that it sees), the
 * transaction and subtransaction it reads in, and the user it reads as. Two reads with equal
 * keys see the same rows. */
typedef struct StatementKey {
    LocalTransactionId lxid;
    SubTransactionId subxid;
    Oid user;
    CommandId curcid;
    TransactionId xmin;
    TransactionId xmax;
    uint32 xcnt;
    int32 subxcnt;
    bool suboverflowed;
    bool takenDuringRecovery;
    TransactionId* xip; /* in TopMemoryContext */
    TransactionId* subxip;
} StatementKey;

static TrelliumDays* statement_days = NULL;
static StatementKey statement_key;
static bool statement_key_valid = false;

static bool same_ids(const TransactionId* a, const TransactionId* b, int count) {
    return count <= 0 || memcmp(a, b, sizeof(TransactionId) * (size_t)count) == 0;
}

static bool key_matches(const StatementKey* key, Snapshot snap) {
    return key->lxid == MyProc->lxid && key->subxid == GetCurrentSubTransactionId() &&
           key->user == GetUserId() && key->curcid == snap->curcid && key->xmin == snap->xmin &&
           key->xmax == snap->xmax && key->xcnt == snap->xcnt && key->subxcnt == snap->subxcnt &&
           key->suboverflowed == snap->suboverflowed &&
           key->takenDuringRecovery == snap->takenDuringRecovery &&
           same_ids(key->xip, snap->xip, (int)snap->xcnt) &&
           same_ids(key->subxip, snap->subxip, snap->subxcnt);
}

static TransactionId* copy_ids(const TransactionId* ids, int count) {
    TransactionId* copy;
    if (count <= 0) {
        return NULL;
    }
    copy = MemoryContextAlloc(TopMemoryContext, sizeof(TransactionId) * (size_t)count);
    memcpy(copy, ids, sizeof(TransactionId) * (size_t)count);
    return copy;
}

static StatementKey key_of(Snapshot snap) {
    StatementKey key;
    key.lxid = MyProc->lxid;
    key.subxid = GetCurrentSubTransactionId();
    key.user = GetUserId();
    key.curcid = snap->curcid;
    key.xmin = snap->xmin;
    key.xmax = snap->xmax;
    key.xcnt = snap->xcnt;
    key.subxcnt = snap->subxcnt;
    key.suboverflowed = snap->suboverflowed;
    key.takenDuringRecovery = snap->takenDuringRecovery;
    key.xip = copy_ids(snap->xip, (int)snap->xcnt);
    key.subxip = copy_ids(snap->subxip, snap->subxcnt);
    return key;
}

static void forget_key(StatementKey* key) {
    if (key->xip != NULL) {
        pfree(key->xip);
    }
    if (key->subxip != NULL) {
        pfree(key->subxip);
    }
    key->xip = NULL;
    key->subxip = NULL;
}

/* Whether the database has trellium.weekend. One whose extension is still of a version before
 * the weekend could be chosen, with this module already installed and ALTER EXTENSION trellium
 * UPDATE still to come, has none: its weekend is Saturday and Sunday, as it was. */
static bool has_weekend_table(void) {
    Oid schema = get_namespace_oid("trellium", true);
    return OidIsValid(schema) && OidIsValid(get_relname_relid("weekend", schema));
}

/* The texts of column `column` of the rows just read, in palloc'd arrays: a NULL is the empty
 * text. Copied, they outlast the rows, which the next query may free. */
static TrelliumTexts texts_of_column(int column, bool copied) {
    TrelliumTexts read;
    const char** texts;
    int32* lengths;
    int i;
    TupleDesc desc = SPI_tuptable->tupdesc;

    read.count = (int)SPI_processed;
    texts = palloc(sizeof(const char*) * (size_t)(read.count + 1));
    lengths = palloc(sizeof(int32) * (size_t)(read.count + 1));
    for (i = 0; i < read.count; ++i) {
        bool null_text;
        Datum value = SPI_getbinval(SPI_tuptable->vals[i], desc, column, &null_text);
        texts[i] = "";
        lengths[i] = 0;
        if (!null_text) {
            text* t = DatumGetTextPP(value);
            lengths[i] = (int32)VARSIZE_ANY_EXHDR(t);
            texts[i] = copied ? pnstrdup(VARDATA_ANY(t), (Size)lengths[i]) : VARDATA_ANY(t);
        }
    }
    read.texts = texts;
    read.lengths = lengths;
    return read;
}

/* Every row of trellium.weekend and of trellium.days_off, read with the snapshot of the statement
 * when there is one: both in the one state that the statement sees. */
static TrelliumDays* read_days_off(bool in_statement) {
    TrelliumOutcome outcome;
    TrelliumDays* days;
    TrelliumTexts weekend = {0, NULL, NULL};
    TrelliumTexts descriptions;
    TupleDesc desc;
    int32* dates;
    int count;
    int i;

    if (SPI_connect() != SPI_OK_CONNECT) {
        elog(ERROR, "trellium: SPI_connect failed");
    }
    if (has_weekend_table()) {
        if (SPI_execute(kReadWeekend, in_statement, 0) != SPI_OK_SELECT) {
            elog(ERROR, "trellium: reading trellium.weekend failed");
        }
        weekend = texts_of_column(1, true);
    }
    if (SPI_execute(kReadDaysOff, in_statement, 0) != SPI_OK_SELECT) {
        elog(ERROR, "trellium: reading trellium.days_off failed");
    }
    if (SPI_processed > (uint64)(MaxAllocSize / sizeof(int64))) {
        ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                        errmsg("trellium.days_off has too many rows")));
    }
    count = (int)SPI_processed;
    desc = SPI_tuptable->tupdesc;
    dates = palloc(sizeof(int32) * (size_t)(count + 1));
    for (i = 0; i < count; ++i) {
        bool null_date;
        Datum date = SPI_getbinval(SPI_tuptable->vals[i], desc, 1, &null_date);
        /* A row without a date names no day, and the library passes over a day it cannot hold
         * (infinity, or a day outside the years a Date holds); a missing description is a kind of
         * its own, the empty one. */
        dates[i] = null_date ? DATEVAL_NOBEGIN : DatumGetDateADT(date);
    }
    descriptions = texts_of_column(2, false);
    days = trellium_days_of_rows(count, dates, descriptions, weekend, &outcome);
    SPI_finish();
    if (days == NULL) {
        trellium_raise(outcome);
    }
    return days;
}

TrelliumDays* trellium_statement_days(void) {
    Snapshot snap = ActiveSnapshotSet() ? GetActiveSnapshot() : NULL;
    TrelliumDays* volatile days;
    StatementKey key = {0};

    if (statement_days != NULL && statement_key_valid && snap != NULL &&
        key_matches(&statement_key, snap)) {
        return statement_days;
    }
    days = read_days_off(snap != NULL);
    /* Made by C++, the days are freed by hand should remembering them fail. */
    PG_TRY();
    {
        if (snap != NULL) {
            key = key_of(snap);
        }
    }
    PG_CATCH();
    {
        trellium_days_free(days);
        PG_RE_THROW();
    }
    PG_END_TRY();
    if (statement_days != NULL) {
        trellium_days_free(statement_days);
    }
    forget_key(&statement_key);
    statement_days = days;
    statement_key = key;
    statement_key_valid = snap != NULL;
    return statement_days;
}

/* The days of the calendar value that one call site of a function was last given. */
typedef struct CalendarCache {
    /* The value as it is stored out of line, when it was given so: its toast pointer names it,
     * so that the same stored value is known again without being read and decompressed. */
    bool external_known;
    struct varatt_external external;
    const void* seen;
    uint64 fingerprint;
    Size size;
    char* payload; /* a copy, in the call site's memory */
    TrelliumDays* days;
    MemoryContextCallback free_days;
} CalendarCache;

static void free_calendar_days(void* arg) {
    CalendarCache* cache = arg;
    if (cache->days != NULL) {
        trellium_days_free(cache->days);
        cache->days = NULL;
    }
}

static CalendarCache* calendar_cache_of(FmgrInfo* flinfo) {
    CalendarCache* cache = flinfo->fn_extra;
    if (cache == NULL) {
        cache = MemoryContextAllocZero(flinfo->fn_mcxt, sizeof(CalendarCache));
        cache->free_days.func = free_calendar_days;
        cache->free_days.arg = cache;
        MemoryContextRegisterResetCallback(flinfo->fn_mcxt, &cache->free_days);
        flinfo->fn_extra = cache;
    }
    return cache;
}

TrelliumDays* trellium_calendar_days(FunctionCallInfo fcinfo, int argno) {
    struct varlena* given = (struct varlena*)DatumGetPointer(PG_GETARG_DATUM(argno));
    CalendarCache* cache = calendar_cache_of(fcinfo->flinfo);
    struct varatt_external external;
    bool external_known = VARATT_IS_EXTERNAL_ONDISK(given);

    struct varlena* value;
    const char* payload;
    Size size;
    uint64 fingerprint;
    TrelliumOutcome outcome;
    TrelliumDays* days;
    char* copy;

    memset(&external, 0, sizeof external);
    /* A value stored out of line, as a large calendar is, is read and decompressed for every row
     * it is handed to; the value the call site was given last is known by its toast pointer,
     * which names one stored value (a value written anew gets a new one). */
    if (external_known) {
        VARATT_EXTERNAL_GET_POINTER(external, given);
        if (cache->days != NULL && cache->external_known &&
            memcmp(&cache->external, &external, sizeof external) == 0) {
            return cache->days;
        }
    }
    value = PG_DETOAST_DATUM_PACKED(PG_GETARG_DATUM(argno));
    payload = VARDATA_ANY(value);
    size = VARSIZE_ANY_EXHDR(value);
    fingerprint = trellium_calendar_fingerprint(payload, size);

    /* The same value as the row before (a constant, or a parameter of the query), or an equal
     * one. */
    if (cache->days != NULL && cache->fingerprint == fingerprint) {
        if (cache->seen == value ||
            (cache->size == size && memcmp(cache->payload, payload, size) == 0)) {
            cache->seen = value;
            cache->external_known = external_known;
            cache->external = external;
            return cache->days;
        }
    }
    copy = MemoryContextAlloc(fcinfo->flinfo->fn_mcxt, size > 0 ? size : 1);
    memcpy(copy, payload, size);
    days = trellium_days_of_calendar(payload, size, &outcome);
    if (days == NULL) {
        pfree(copy);
        trellium_raise(outcome);
    }
    free_calendar_days(cache);
    if (cache->payload != NULL) {
        pfree(cache->payload);
    }
    cache->seen = value;
    cache->external_known = external_known;
    cache->external = external;
    cache->fingerprint = fingerprint;
    cache->size = size;
    cache->payload = copy;
    cache->days = days;
    return days;
}

void trellium_raise(TrelliumOutcome outcome) {
    int code;
    switch (outcome.status) {
        case TRELLIUM_TOO_FAR_APART:
            code = ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE;
            break;
        case TRELLIUM_DATE_REFUSED:
        case TRELLIUM_BEYOND_TABLE:
            code = ERRCODE_DATETIME_VALUE_OUT_OF_RANGE;
            break;
        case TRELLIUM_BAD_TEXT:
            code = ERRCODE_INVALID_TEXT_REPRESENTATION;
            break;
        case TRELLIUM_CORRUPT:
            code = ERRCODE_DATA_CORRUPTED;
            break;
        case TRELLIUM_BAD_WEEKEND:
            code = ERRCODE_DATA_EXCEPTION;
            break;
        case TRELLIUM_BAD_ROLL:
        case TRELLIUM_NOT_A_WORK_DAY:
            code = ERRCODE_INVALID_PARAMETER_VALUE;
            break;
        case TRELLIUM_OUT_OF_MEMORY:
            ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
            break;
        default:
            code = ERRCODE_EXTERNAL_ROUTINE_EXCEPTION;
            break;
    }
    ereport(ERROR, (errcode(code), errmsg("%.*s", (int)outcome.length, outcome.text)));
    pg_unreachable();
}
