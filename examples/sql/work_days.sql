-- The SQL work-day functions over a days-off table. With the extension loaded, in a folder that
-- holds DAYS-OFF.DB:
--
--   sqlite3 -cmd '.load /usr/lib/x86_64-linux-gnu/trellium/libtrellium_sql' DAYS-OFF.DB < work_days.sql
--
-- (the folder of a package on amd64: `pkg-config --variable=sqlextension trellium` names the file
-- on any architecture or prefix).
--
-- Dates are ISO text, as in SQLite's own date functions; NULL gives NULL. The weekend is Saturday
-- and Sunday unless the table "DAYS-OFF WEEKEND" beside "DAYS-OFF" names others.
.headers on
.mode table

-- How many work days each task took: after its start, up to and including its end.
CREATE TEMP TABLE tasks (name TEXT, started TEXT, finished TEXT);
INSERT INTO tasks VALUES
    ('survey', '1995-05-01', '1995-05-31'),
    ('audit', '1995-06-26', '1995-07-07'),
    ('backwards', '1995-07-05', '1995-06-30'),
    ('open', '1995-09-01', NULL);
SELECT name, workday_diff(started, finished) AS work_days FROM tasks;

-- What kind of day a date is, and its work-day number in its month (0 on a day off).
WITH dates(d) AS (VALUES ('1995-05-27'), ('1995-05-29'), ('1995-07-03'), ('1995-07-05'))
SELECT d AS date, day_off_kind(d) AS kind, workday_number(d) AS number,
       prev_work_day(d) AS previous_work_day
FROM dates;

-- The first and the last work day of each month of the second half of 1995.
WITH RECURSIVE months(first) AS (
    SELECT '1995-07-01' UNION ALL SELECT date(first, '+1 month') FROM months WHERE first < '1995-12-01'
)
SELECT first AS month, work_days_in_month(first) AS work_days,
       workday_date(first, 1) AS first_work_day,
       workday_date(first, work_days_in_month(first)) AS last_work_day,
       workday_date(first, 23) AS work_day_23
FROM months;

-- When each request is due: ten work days after it came in, the day it came in not counted (as a
-- spreadsheet's WORKDAY counts); the first work day from it on, as numpy's busday_offset rolls a
-- day off forward; and the work day before it.
WITH received(d) AS (VALUES ('1995-05-25'), ('1995-05-27'), ('1995-06-30'), ('1995-07-04'))
SELECT d AS received, workday_add(d, 10) AS due, workday_add(d, 0, 'forward') AS first_work_day,
       workday_add(d, -1) AS work_day_before
FROM received;
