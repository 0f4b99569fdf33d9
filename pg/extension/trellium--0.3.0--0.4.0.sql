-- The extension trellium from version 0.3.0 to 0.4.0: the weekend in trellium.weekend, which the
-- functions and trellium.calendar() read beside trellium.days_off, and workday_add. What this
-- makes of a database of 0.3.0 is what trellium--0.4.0.sql makes afresh.
\echo Use "ALTER EXTENSION trellium UPDATE TO '0.4.0'" to load this file. \quit

-- The weekend: the days of the week that are never work days, one row a day by its English name,
-- as "DAYS-OFF WEEKEND" keeps them beside a DAYS-OFF.DB. Without rows, as it starts, the weekend
-- is Saturday and Sunday, the only weekend of 0.3.0; it may name one to six days (all seven are
-- refused when read).
CREATE TABLE trellium.weekend (
    weekday text PRIMARY KEY CHECK (weekday IN
        ('Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'))
);
SELECT pg_catalog.pg_extension_config_dump('trellium.weekend', '');
GRANT SELECT ON trellium.weekend TO PUBLIC;

-- A calendar value names its weekend; values of 0.3.0 read as Saturday and Sunday.
COMMENT ON TYPE trellium.calendar IS 'a weekend and days off: {weekend: Friday Saturday; 1995-05-29 "Memorial Day"}, or without the weekend Saturday and Sunday: {1995-05-29 "Memorial Day", 1995-07-04 "Independence Day"}';

-- The date n work days after the start date, before it for a negative n, under the roll rule
-- named: workday (the rule without one), which does not count the start, as the spreadsheet's
-- WORKDAY; forward (following), backward (preceding), modifiedfollowing, modifiedpreceding and
-- raise, which roll a start that is no work day first, as numpy's busday_offset.
CREATE FUNCTION trellium.workday_add(date, integer) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_add' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_add(date, integer, text) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_add' LANGUAGE C STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_add(date, integer, trellium.calendar) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_add_calendar' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION trellium.workday_add(date, integer, text, trellium.calendar) RETURNS date
    AS 'MODULE_PATHNAME', 'trellium_workday_add_calendar' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
