-- Per-age companion factors of the rate lookup, return-of-premium charges and
-- growth factors. Issue ages run 18 to 84.

CREATE TEMP VIEW issue_age AS
  WITH RECURSIVE a(age) AS (SELECT 18 UNION ALL SELECT age + 1 FROM a WHERE age < 84)
  SELECT age FROM a;

-- Nonforfeiture charge in percent of the base premium, by inflation option;
-- set 1 (New York) costs three points more.
INSERT INTO nfo (age, id, No_BIO, Equal_BIO, Compound_BIO, Compound3Pct_BIO)
  SELECT age, s.id, (100 + s.extra + age - 18) / 10.0, (150 + s.extra + age - 18) / 10.0,
         (200 + s.extra + age - 18) / 10.0, (170 + s.extra + age - 18) / 10.0
  FROM (SELECT 0 AS id, 0 AS extra UNION ALL SELECT 1, 30) s, issue_age
  ORDER BY s.id, age;

-- Waiver-of-premium factor. Age 83 is missing on purpose: every rate lookup
-- at that age finds no row.
INSERT INTO WP_Factor (IssueAge, Factor)
  SELECT age, (900 + age - 18) / 1000.0 FROM issue_age WHERE age <> 83 ORDER BY age;

-- Limited-pay factors: code 0 pay for life, 1 ten-pay, 2 pay to 65.
INSERT INTO pay_factor (btAge, btPayFactorCode, dblRate)
  SELECT age, c.code,
         CASE c.code WHEN 0 THEN 1.0
                     WHEN 1 THEN (300 - (age - 18)) / 100.0
                     ELSE (100 + 4 * (age - 18)) / 100.0 END
  FROM issue_age, (SELECT 0 AS code UNION ALL SELECT 1 UNION ALL SELECT 2) c
  ORDER BY age, c.code;
INSERT INTO Pay_FactorNYPtshp (btAge, btPayFactorCode, dblRate)
  SELECT age, c.code,
         CASE c.code WHEN 0 THEN 1.0
                     WHEN 1 THEN (310 - (age - 18)) / 100.0
                     ELSE (105 + 4 * (age - 18)) / 100.0 END
  FROM issue_age, (SELECT 0 AS code UNION ALL SELECT 1 UNION ALL SELECT 2) c
  ORDER BY age, c.code;

-- Return-of-premium charges (multipliers of the whole premium). Age 58 is
-- missing on purpose: the charge falls back to 1.0.
INSERT INTO ROP (MaxIssueAge, PctCharge10, PctChargeGraded, PctCharge4)
  SELECT age, (120 + (age - 18) / 2) / 100.0, (135 + (age - 18) / 2) / 100.0,
         (150 + (age - 18) / 2) / 100.0
  FROM issue_age WHERE age <> 58 ORDER BY age;

-- 5% compound growth by policy duration, from year 1. The alternative table
-- (company code 99) stops at 34 years.
INSERT INTO bio_comp (duration, factor)
  WITH RECURSIVE g(duration, factor) AS (
    SELECT 1, 1.05 UNION ALL SELECT duration + 1, factor * 1.05 FROM g WHERE duration < 40)
  SELECT duration, factor FROM g ORDER BY duration;
INSERT INTO bio_comp_alt (duration, factor)
  SELECT duration, factor FROM bio_comp WHERE duration <= 34 ORDER BY duration;
