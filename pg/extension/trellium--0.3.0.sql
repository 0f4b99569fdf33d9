-- The extension trellium, version 0.3.0: the work-day functions on PostgreSQL's date
-- type, over the days off of the table trellium.days_off or of a calendar value.
-- The script as version 0.3.0 installed it, kept for the test that updates a database made with it
-- (tests/pg); it is not installed, since ALTER EXTENSION updates through the scripts of each step.
\echo Use "CREATE EXTENSION trellium" to load this file. \quit

-- The days off: one row for each day off that falls on a Monday to Friday. Fill it from the CSV
-- that `workdays days-off list --csv` writes:
--   \copy trellium.days_off FROM 'days-off.csv' CSV HEADER
CREATE TABLE trellium.days_off (
    day date PRIMARY KEY,
    description text NOT NULL
);
-- pg_dump keeps its rows.
SELECT pg_catalog.pg_extension_config_dump('trellium.days_off', '');
GRANT USAGE ON SCHEMA trellium TO PUBLIC;
GRANT SELECT ON trellium.days_off TO PUBLIC;

-- The days off as one value, to hand to every row of a query and to other servers.
CREATE TYPE trellium.calendar;
CREATE FUNCTION trellium.calendar_in(cstring) RETURNS trellium.calendar
    AS 'MODULE_PATHNAME', 'trellium_calendar_in' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.calendar_out(trellium.calendar) RETURNS cstring
    AS 'MODULE_PATHNAME', 'trellium_calendar_out' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE TYPE trellium.calendar (
    INPUT = trellium.calendar_in,
    OUTPUT = trellium.calendar_out,
    INTERNALLENGTH = VARIABLE,
    STORAGE = extended
);
COMMENT ON TYPE trellium.calendar IS 'days off: {1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"}';

-- trellium.days_off as the statement sees it, read once for the statement.
CREATE FUNCTION trellium.calendar() RETURNS trellium.calendar
    AS 'MODULE_PATHNAME', 'trellium_calendar' LANGUAGE C STABLE STRICT PARALLEL SAFE;

-- Each function comes twice: STABLE, answering from trellium.days_off as the statement sees it,
-- and IMMUTABLE, answering from the calendar value given last, which a query may hand to the
-- servers of postgres_fdw partitions with the rows.

-- The work days after the start date up to and including the end date, negative when the end
-- date comes first.
CREATE FUNCTION trellium.workday_diff(date, date) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_workday_diff' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_diff(date, date, trellium.calendar) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_workday_diff' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The date's work-day number in its month, 0 on a day off.
CREATE FUNCTION trellium.workday_number(date) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_workday_number' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_number(date, trellium.calendar) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_workday_number' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Saturday, Sunday, the description of a listed weekday, or NULL for a work day.
CREATE FUNCTION trellium.day_off_kind(date) RETURNS text
    AS 'MODULE_PATHNAME', 'trellium_day_off_kind' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.day_off_kind(date, trellium.calendar) RETURNS text
    AS 'MODULE_PATHNAME', 'trellium_day_off_kind' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The date of work day n of the date's month, NULL if the month has fewer.
CREATE FUNCTION trellium.workday_date(date, integer) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_date' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_date(date, integer, trellium.calendar) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_date' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The latest work day before the date.
CREATE FUNCTION trellium.prev_work_day(date) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_prev_work_day' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.prev_work_day(date, trellium.calendar) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_prev_work_day' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The work days of the date's month.
CREATE FUNCTION trellium.work_days_in_month(date) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_work_days_in_month' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.work_days_in_month(date, trellium.calendar) RETURNS integer
    AS 'MODULE_PATHNAME', 'trellium_work_days_in_month' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
