-- Which product each state offers, per company table. Each plan type has one
-- template of option sets; a few states override it below.

CREATE TEMP TABLE plan_template (
  plan_type_tbl INTEGER PRIMARY KEY,
  plan_factor, bio_tbl, opt_tbl, bp_tbl, hc_tbl, ep_tbl,
  age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl
);
-- Shared plans price each insured at 0.95. Varden II sells 3% compound only,
-- issues to 79 and takes no discounts; the non-tax-qualified plan allows the
-- couples discount only; the limited-pay plan issues to 55. New York's
-- dollar-for-dollar partnership plans protect less than the total-asset ones
-- and price at 0.90.
INSERT INTO plan_template VALUES
  -- pt  factor bio opt bp  hc ep age amt disc nfo
  (0,    1.00,  10, 0,  0,  0, 0, 1,  0,  5,   0),  -- Placeholder Plan
  (1,    1.00,  0,  0,  0,  0, 0, 1,  0,  4,   0),  -- Tamsin Select
  (2,    0.95,  0,  0,  0,  2, 0, 1,  0,  4,   0),  -- Tamsin Select Shared
  (3,    1.00,  0,  0,  0,  0, 0, 1,  0,  11,  0),  -- Tamsin Select Non-Tax Qualified
  (4,    1.00,  0,  0,  4,  2, 3, 1,  2,  4,   0),  -- Oriel Plus
  (5,    0.95,  0,  0,  4,  2, 3, 1,  2,  4,   0),  -- Oriel Plus Shared
  (6,    1.00,  10, 0,  4,  2, 3, 0,  2,  5,   0),  -- Varden II
  (7,    1.00,  0,  0,  4,  2, 3, 1,  2,  4,   0),  -- Oriel Partnership
  (8,    0.95,  0,  0,  4,  2, 3, 1,  2,  4,   0),  -- Oriel Partnership Shared
  (9,    0.90,  8,  0,  8,  0, 7, 1,  4,  10,  1),  -- Dollar for Dollar 50
  (10,   0.90,  8,  0,  8,  0, 7, 1,  4,  10,  1),  -- Dollar for Dollar 100
  (11,   1.00,  8,  0,  8,  0, 7, 1,  4,  10,  1),  -- Total Asset 50
  (12,   1.00,  8,  0,  8,  0, 7, 1,  4,  10,  1),  -- Total Asset 100
  (13,   1.00,  0,  0,  11, 2, 3, 2,  2,  4,   0),  -- Oriel Plus Limited Pay
  (14,   1.00,  0,  0,  0,  0, 0, 1,  0,  4,   0),  -- Tarns Select Individual
  (15,   0.95,  0,  0,  0,  2, 0, 1,  0,  4,   0);  -- Tarns Select Shared Benefit

CREATE TEMP TABLE offer (
  company       TEXT NOT NULL,
  state_code    TEXT NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  available     INTEGER NOT NULL DEFAULT -1,
  PRIMARY KEY (company, state_code, plan_type_tbl)
);

-- Default table: the core products in every state but VT (none) and NY (its
-- own list); no limited-pay plan where only lifetime pay is sold.
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'default', s.state_code, p.column1
  FROM state s, (VALUES (1), (2), (3), (4), (5), (6), (13)) p
  WHERE s.state_code NOT IN ('VT', 'NY')
    AND NOT (s.state_code IN ('TX', 'TN') AND p.column1 = 13);
-- Partnership states.
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'default', s.column1, p.column1
  FROM (VALUES ('CA'), ('CT'), ('IN'), ('ID'), ('FL'), ('VA'), ('ND'), ('SD'),
               ('KS'), ('NE'), ('OH')) s,
       (VALUES (7), (8)) p;
-- New York: the core products and the four New York partnership plans.
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'default', 'NY', column1
  FROM (VALUES (1), (2), (3), (4), (5), (6), (13), (9), (10), (11), (12));
-- The older-series products of LA and OK.
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES
  ('default', 'LA', 14), ('default', 'LA', 15),
  ('default', 'OK', 14), ('default', 'OK', 15),
-- A placeholder row the default profile must drop.
  ('default', 'AL', 0);
-- A row switched off in an otherwise available state.
UPDATE offer SET available = 0
  WHERE company = 'default' AND state_code = 'FL' AND plan_type_tbl = 6;

-- Wexcombe sells the default line-up.
INSERT INTO offer (company, state_code, plan_type_tbl, available)
  SELECT 'Wexcombe', state_code, plan_type_tbl, available FROM offer WHERE company = 'default';

-- Private labels: their states plus the placeholder plan, and one row in a
-- state outside their filter.
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'KC_Tarns', s.column1, p.column1
  FROM (VALUES ('MO'), ('KS')) s, (VALUES (0), (1), (2), (4), (5), (6)) p;
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES
  ('KC_Tarns', 'KS', 7), ('KC_Tarns', 'KS', 8), ('KC_Tarns', 'IA', 1);
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'LA_Tarns', 'LA', column1 FROM (VALUES (0), (1), (2), (4), (5), (14), (15));
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES ('LA_Tarns', 'TX', 1);
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'NE_Tarns', 'NE', column1 FROM (VALUES (0), (1), (2), (4), (5), (7), (8));
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES ('NE_Tarns', 'KS', 1);
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'OK_Tarns', 'OK', column1 FROM (VALUES (0), (1), (2), (4), (5), (14), (15));
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES ('OK_Tarns', 'TX', 1);
INSERT INTO offer (company, state_code, plan_type_tbl)
  SELECT 'Corwell', 'PA', column1 FROM (VALUES (0), (1), (2), (4), (5), (6), (13));
INSERT INTO offer (company, state_code, plan_type_tbl) VALUES ('Corwell', 'NJ', 1);

-- Each company table prices with its own factor so a premium shows which
-- table it came from.
CREATE TEMP TABLE company_factor (company TEXT PRIMARY KEY, factor REAL NOT NULL);
INSERT INTO company_factor VALUES
  ('default', 1.00), ('KC_Tarns', 0.97), ('LA_Tarns', 0.96), ('NE_Tarns', 0.98),
  ('OK_Tarns', 0.99), ('Corwell', 0.94), ('Wexcombe', 0.93);

CREATE TEMP VIEW offered_plan AS
  SELECT o.company, o.state_code, t.plan_type_tbl,
         round(t.plan_factor * f.factor, 2) AS plan_factor,
         1.0 AS nfo_factor,
         -- Partnership inflation: California offers equal or compound,
         -- Indiana and Connecticut compound only.
         CASE WHEN t.plan_type_tbl IN (7, 8) AND o.state_code = 'CA' THEN 6
              WHEN t.plan_type_tbl IN (7, 8) AND o.state_code IN ('IN', 'CT') THEN 4
              -- Nebraska's placeholder points past the last inflation set.
              WHEN t.plan_type_tbl = 0 AND o.company = 'NE_Tarns' THEN 12
              ELSE t.bio_tbl END AS bio_tbl,
         t.opt_tbl, t.bp_tbl, t.hc_tbl, t.ep_tbl, t.age_range_tbl, t.amt_range_tbl,
         -- New York discounts replace the ordinary ones.
         CASE WHEN o.state_code = 'NY' AND t.disc_tbl = 4 THEN 10 ELSE t.disc_tbl END AS disc_tbl,
         CASE WHEN o.state_code = 'NY' THEN 1 ELSE t.nfo_tbl END AS nfo_tbl,
         o.available
  FROM offer o
  JOIN plan_template t ON t.plan_type_tbl = o.plan_type_tbl
  JOIN company_factor f ON f.company = o.company;

INSERT INTO state_plan SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'default' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_KC_Tarns SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'KC_Tarns' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_LA_Tarns SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'LA_Tarns' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_NE_Tarns SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'NE_Tarns' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_OK_Tarns SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'OK_Tarns' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_Corwell SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'Corwell' ORDER BY state_code, plan_type_tbl;
INSERT INTO state_plan_Wexcombe SELECT state_code, plan_type_tbl, plan_factor, nfo_factor, bio_tbl,
    opt_tbl, bp_tbl, hc_tbl, ep_tbl, age_range_tbl, amt_range_tbl, disc_tbl, nfo_tbl, available
  FROM offered_plan WHERE company = 'Wexcombe' ORDER BY state_code, plan_type_tbl;
