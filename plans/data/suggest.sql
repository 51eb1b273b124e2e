-- Suggest A Product: which plan fits the answers, which inflation option and
-- home-care share to suggest, and which period pairs to try.

-- Income bands 20,000 to 999,999,999 for each of work (0 retired, 1 working),
-- married (0/1) and home-care interest (1 average or none, 2 high). Singles
-- get the individual plans, couples the shared ones; high interest moves to
-- the monthly family. The budget is 7%, 6% and 5% of the income by band, three
-- points more for the retired. Lower incomes insure part of the area's daily
-- cost (50%, 80%, all of it by band): daily plans take the daily figure in
-- $5 steps, monthly plans 30 days of it in $100 steps. The rider share is
-- the 9% waiver of the home-care elimination period that a daily plan's
-- suggestion includes; the monthly plans' suggestion adds no charged rider.
CREATE TEMP TABLE income_band (min_income REAL, max_income REAL, pct REAL, share REAL);
INSERT INTO income_band VALUES
  (20000, 49999.99, 0.07, 0.5), (50000, 99999.99, 0.06, 0.8), (100000, 999999999, 0.05, 1.0);
INSERT INTO product_selection (work_flag, married_flag, min_income, max_income,
    hhc_interst_flag, Converter, Number_of_divisible_Units_for_premium,
    amount_in_multiples, Targeted_Premium_Percentage, rider_percentage, product_flag)
  SELECT w.flag, m.flag, b.min_income, b.max_income, h.flag,
         b.share * CASE h.flag WHEN 1 THEN 1 ELSE 30 END,
         CASE h.flag WHEN 1 THEN 10 ELSE 100 END,
         CASE h.flag WHEN 1 THEN 5 ELSE 100 END,
         b.pct + CASE w.flag WHEN 0 THEN 0.03 ELSE 0 END,
         CASE h.flag WHEN 1 THEN 0.09 ELSE 0 END,
         CASE WHEN h.flag = 1 AND m.flag = 0 THEN 1
              WHEN h.flag = 1 THEN 2
              WHEN m.flag = 0 THEN 4
              ELSE 5 END
  FROM (SELECT 0 AS flag UNION ALL SELECT 1) w,
       (SELECT 0 AS flag UNION ALL SELECT 1) m,
       (SELECT 1 AS flag UNION ALL SELECT 2) h,
       income_band b
  ORDER BY w.flag, m.flag, h.flag, b.min_income;

-- More named areas beside the state figures, one of them spelt with an
-- apostrophe as the host sends it.
INSERT INTO Avg_Nursing_Home_Cost_DBA (statecode, area, Adjusted_Daily_Avergage, Allowable_Minimum_DBA) VALUES
  ('IL', 'Chicago Area',                 231, 139),
  ('MA', 'Boston Area',                  285, 171),
  ('MO', 'St. Louis & O''Fallon Area',   176, 106),
  ('WA', 'Seattle Area',                 268, 161);

-- Suggested inflation option by age, for every inflation set a state-plan
-- row uses; each band lies inside its set.
INSERT INTO bio_inflation_protection (Married_Flag, bio_tbl, bio, min_age, max_age)
  WITH b(bio_tbl, bio, min_age, max_age) AS (
    VALUES (0, 3, 18, 64), (0, 2, 65, 74), (0, 1, 75, 84),
           (4, 3, 18, 84),
           (5, 3, 18, 84),
           (6, 3, 18, 69), (6, 2, 70, 84),
           (8, 3, 18, 79), (8, 1, 80, 84),
           (10, 4, 18, 84))
  SELECT m.flag, b.bio_tbl, b.bio, b.min_age, b.max_age
  FROM (SELECT 0 AS flag UNION ALL SELECT 1) m, b
  ORDER BY m.flag, b.bio_tbl, b.min_age;

-- Home-care share: singles on daily plans get 50%; the 100%-only set has no
-- row for couples, which falls back to "100%".
INSERT INTO hhc_selection (hc_tbl, married_flag, HHC, home_care) VALUES
  (0, 0, '50%',  50),
  (0, 1, '100%', 100),
  (2, 0, '100%', 100);

-- Every elimination period with every benefit period; the weight prefers
-- mid-length periods.
INSERT INTO EP_BP_lookup (elim_period, benefit_period, weight, txt)
  WITH e(ep, w) AS (VALUES (0, 4), (30, 2), (60, 3), (90, 1), (180, 5), (365, 6)),
       b(bp, w, txt) AS (
         VALUES (24, 30, '24 Months'), (36, 10, '36 Months'), (48, 20, '48 Months'),
                (730, 30, '730 Days'), (1095, 10, '1095 Days'), (1460, 20, '1460 Days'),
                (99999, 40, 'Unlimited'))
  SELECT e.ep, b.bp, e.w + b.w, b.txt
  FROM e, b
  ORDER BY e.ep, b.bp;

-- Client-information file locations, tried in order: one that never exists,
-- one in the right folder with the wrong name, and the accepted one.
INSERT INTO ClientFile (FilePath) VALUES
  ('c:\no such folder\client.dat'),
  ('c:\program files\pellow\pellow.bak'),
  ('c:\program files\pellow\pellow.dat');
