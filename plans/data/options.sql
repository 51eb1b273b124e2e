-- Products and the option sets the state-plan rows point into.

-- Daily plans ("Select" and the New York partnership plans) carry the codes
-- LTC/SHR; monthly plans ("Plus", "Oriel", "Varden II") carry PLTC/PSHR/LPB.
-- Every private label sells the same products under the same names.
INSERT INTO plan_type (id, code, txt) VALUES
  (0,  'DUM',  'Placeholder Plan'),
  (1,  'LTC',  'Tamsin Select'),
  (2,  'SHR',  'Tamsin Select Shared'),
  (3,  'LTC',  'Tamsin Select Non-Tax Qualified'),
  (4,  'PLTC', 'Oriel Plus'),
  (5,  'PSHR', 'Oriel Plus Shared'),
  (6,  'PLTC', 'Varden II'),
  (7,  'PLTC', 'Oriel Partnership'),
  (8,  'PSHR', 'Oriel Partnership Shared'),
  (9,  'LTC',  'Dollar for Dollar 50'),
  (10, 'LTC',  'Dollar for Dollar 100'),
  (11, 'LTC',  'Total Asset 50'),
  (12, 'LTC',  'Total Asset 100'),
  (13, 'LPB',  'Oriel Plus Limited Pay'),
  (14, 'LTC',  'Tarns Select Individual'),
  (15, 'SHR',  'Tarns Select Shared Benefit');
INSERT INTO plan_type_MO SELECT * FROM plan_type ORDER BY id;
INSERT INTO plan_type_LA SELECT * FROM plan_type ORDER BY id;
INSERT INTO plan_type_NE SELECT * FROM plan_type ORDER BY id;
INSERT INTO plan_type_OK SELECT * FROM plan_type ORDER BY id;
INSERT INTO plan_type_PA SELECT * FROM plan_type ORDER BY id;
INSERT INTO plan_type_WX SELECT * FROM plan_type ORDER BY id;

-- Inflation sets, stored in walking order. Set 5 (compound only) is the one
-- younger California and New York partnership clients are checked against.
INSERT INTO bio (id, bio, txt) VALUES
  (0,  1, 'None'),
  (0,  2, '5% Equal'),
  (0,  3, '5% Compound'),
  (0,  4, '3% Compound'),
  (4,  3, '5% Compound'),
  (5,  3, '5% Compound'),
  (6,  2, '5% Equal'),
  (6,  3, '5% Compound'),
  (8,  1, 'None'),
  (8,  3, '5% Compound'),
  (10, 4, '3% Compound');

INSERT INTO opt (id, opts) VALUES
  (0, 'Restoration of Benefits'),
  (0, 'Waiver of Home Care Elimination Period'),
  (0, 'Monthly Benefits'),
  (0, 'Survivorship'),
  (0, 'Nonforfeiture');
INSERT INTO opt_alt (id, opts) VALUES
  (0, 'Restoration of Benefits'),
  (0, 'Nonforfeiture');

INSERT INTO age_range (id, Min, Max) VALUES
  (0, 18, 79),
  (1, 18, 84),
  (2, 18, 55),
  (3, 18, 69),
  (4, 70, 84);

-- Benefit periods: days on daily plans, months on monthly plans; 99999 is
-- unlimited and only issued to age 79.
INSERT INTO bp (id, bp, txt, Age_Range) VALUES
  (0,  730,   '730 Days',  1),
  (0,  1095,  '1095 Days', 1),
  (0,  1460,  '1460 Days', 1),
  (0,  99999, 'Unlimited', 0),
  (4,  24,    '24 Months', 1),
  (4,  36,    '36 Months', 1),
  (4,  48,    '48 Months', 1),
  (4,  99999, 'Unlimited', 0),
  (8,  730,   '730 Days',  1),
  (8,  1095,  '1095 Days', 1),
  (8,  1460,  '1460 Days', 1),
  (11, 24,    '24 Months', 2),
  (11, 36,    '36 Months', 2),
  (11, 48,    '48 Months', 2);

INSERT INTO ep (id, ep, txt) VALUES
  (0, 30,  '30 Days'),
  (0, 90,  '90 Days'),
  (0, 180, '180 Days'),
  (3, 0,   'Zero Days'),
  (3, 30,  '30 Days'),
  (3, 90,  '90 Days'),
  (3, 365, '365 Days'),
  (7, 30,  '30-Day'),
  (7, 60,  '60-Day'),
  (7, 90,  '90-Day');
-- The alternative set (company code 99) keeps the positions and changes the
-- longest period of each set, so a run shows which table it read.
INSERT INTO ep_alt (id, ep, txt) VALUES
  (0, 30,  '30 Days'),
  (0, 60,  '60 Days'),
  (0, 90,  '90 Days'),
  (3, 0,   'Zero Days'),
  (3, 30,  '30 Days'),
  (3, 90,  '90 Days'),
  (3, 180, '180 Days'),
  (7, 30,  '30-Day'),
  (7, 60,  '60-Day'),
  (7, 90,  '90-Day');

INSERT INTO home_care (id, homecare, txt) VALUES
  (0, 50,  '50%'),
  (0, 100, '100%'),
  (2, 100, '100%');

-- Benefit maximum ranges in two age bands each: daily (0), monthly (2) and
-- New York partnership daily (4).
INSERT INTO benefit_max (id, Min, Max, county_index, age_range) VALUES
  (0, 50,   300,  0, 3),
  (0, 50,   200,  0, 4),
  (2, 1500, 9000, 0, 3),
  (2, 1500, 6000, 0, 4),
  (4, 100,  350,  0, 3),
  (4, 100,  250,  0, 4);

-- Discount rows, read by position. 0-3 and 6-9 are the fixed rows of the
-- couples and preferred-health rules; 4, 5, 10, 11 are state-plan rows
-- (disc_tbl) where a value above 0 means the discount is allowed.
-- New York: preferred 15 (row 6) + two-policy couples 20 (row 8) = 35.
INSERT INTO discount (id, preferred, couples, couples1, couples2) VALUES
  (0,  10, 0,  0,  0),
  (1,  0,  10, 10, 0),
  (2,  0,  20, 0,  20),
  (3,  0,  25, 0,  25),
  (4,  10, 1,  0,  0),
  (5,  0,  0,  0,  0),
  (6,  15, 0,  0,  0),
  (7,  0,  10, 10, 0),
  (8,  0,  20, 0,  20),
  (9,  0,  30, 0,  30),
  (10, 15, 1,  0,  0),
  (11, 0,  1,  0,  0);
-- Company code 99: the rows outside New York differ by two points.
INSERT INTO discount_alt (id, preferred, couples, couples1, couples2) VALUES
  (0,  12, 0,  0,  0),
  (1,  0,  12, 12, 0),
  (2,  0,  22, 0,  22),
  (3,  0,  27, 0,  27),
  (4,  12, 1,  0,  0),
  (5,  0,  0,  0,  0),
  (6,  15, 0,  0,  0),
  (7,  0,  10, 10, 0),
  (8,  0,  20, 0,  20),
  (9,  0,  30, 0,  30),
  (10, 15, 1,  0,  0),
  (11, 0,  1,  0,  0);
