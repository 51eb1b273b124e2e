-- States and the per-state cost tables. HI exists but is not available;
-- VT is available but has no plans (see state_plans.sql).

-- Names and federal numbers, kept for the later scripts of the same build.
CREATE TEMP TABLE state_name (
  state_code   TEXT COLLATE NOCASE PRIMARY KEY,
  name         TEXT NOT NULL,
  state_number INTEGER NOT NULL
);
INSERT INTO state_name (state_code, name, state_number) VALUES
  ('AK', 'Alaska', 2),         ('AL', 'Alabama', 1),
  ('AR', 'Arkansas', 5),       ('AZ', 'Arizona', 4),
  ('CA', 'California', 6),     ('CO', 'Colorado', 8),
  ('CT', 'Connecticut', 9),    ('DC', 'District of Columbia', 11),
  ('DE', 'Delaware', 10),      ('FL', 'Florida', 12),
  ('GA', 'Georgia', 13),       ('HI', 'Hawaii', 15),
  ('IA', 'Iowa', 19),          ('ID', 'Idaho', 16),
  ('IL', 'Illinois', 17),      ('IN', 'Indiana', 18),
  ('KS', 'Kansas', 20),        ('KY', 'Kentucky', 21),
  ('LA', 'Louisiana', 22),     ('MA', 'Massachusetts', 25),
  ('MD', 'Maryland', 24),      ('ME', 'Maine', 23),
  ('MI', 'Michigan', 26),      ('MN', 'Minnesota', 27),
  ('MO', 'Missouri', 29),      ('MS', 'Mississippi', 28),
  ('MT', 'Montana', 30),       ('NC', 'North Carolina', 37),
  ('ND', 'North Dakota', 38),  ('NE', 'Nebraska', 31),
  ('NH', 'New Hampshire', 33), ('NJ', 'New Jersey', 34),
  ('NM', 'New Mexico', 35),    ('NV', 'Nevada', 32),
  ('NY', 'New York', 36),      ('OH', 'Ohio', 39),
  ('OK', 'Oklahoma', 40),      ('OR', 'Oregon', 41),
  ('PA', 'Pennsylvania', 42),  ('RI', 'Rhode Island', 44),
  ('SC', 'South Carolina', 45),('SD', 'South Dakota', 46),
  ('TN', 'Tennessee', 47),     ('TX', 'Texas', 48),
  ('UT', 'Utah', 49),          ('VA', 'Virginia', 51),
  ('VT', 'Vermont', 50),       ('WA', 'Washington', 53),
  ('WI', 'Wisconsin', 55),     ('WV', 'West Virginia', 54),
  ('WY', 'Wyoming', 56);

INSERT INTO state (state_code, state_number, available)
  SELECT state_code, state_number, CASE state_code WHEN 'HI' THEN 0 ELSE -1 END
  FROM state_name ORDER BY state_code;

-- Average daily nursing-home cost: $150.00 to $299.99, spread by state
-- number. Suggest A Product bases its benefit amounts on it.
CREATE TEMP TABLE daily_cost AS
  SELECT state_code, name, 15000 + (state_number * 7919) % 15000 AS cents
  FROM state_name;

-- The cost-of-care survey page: the average daily charge for a private room
-- in each state, in cents, with the usual spread between the low-cost South
-- and Plains and the high-cost Northeast, Alaska and Hawaii.
CREATE TEMP TABLE private_room_cost (
  state_code TEXT COLLATE NOCASE PRIMARY KEY,
  cents      INTEGER NOT NULL
);
INSERT INTO private_room_cost (state_code, cents) VALUES
  ('AK', 56540), ('AL', 18025), ('AR', 15190), ('AZ', 20285), ('CA', 24610),
  ('CO', 21975), ('CT', 35530), ('DC', 27460), ('DE', 25095), ('FL', 23140),
  ('GA', 16570), ('HI', 30015), ('IA', 15680), ('ID', 20120), ('IL', 18450),
  ('IN', 18795), ('KS', 15235), ('KY', 19060), ('LA', 14520), ('MA', 33010),
  ('MD', 24080), ('ME', 25565), ('MI', 21430), ('MN', 22190), ('MO', 14875),
  ('MS', 18960), ('MT', 18540), ('NC', 19525), ('ND', 21015), ('NE', 17580),
  ('NH', 25740), ('NJ', 30120), ('NM', 19985), ('NV', 21560), ('NY', 33695),
  ('OH', 20045), ('OK', 14160), ('OR', 22470), ('PA', 24525), ('RI', 26075),
  ('SC', 17690), ('SD', 17140), ('TN', 17455), ('TX', 14590), ('UT', 18050),
  ('VA', 20235), ('VT', 25010), ('WA', 24160), ('WI', 21595), ('WV', 20050),
  ('WY', 19030);

-- Listed by state name, the national average (the mean of the states) last;
-- the annual figure is 365 days rounded to the nearest $100.
CREATE TEMP TABLE survey_cost AS
  SELECT n.name AS name, c.cents AS cents, 0 AS national
  FROM state_name n JOIN private_room_cost c ON c.state_code = n.state_code;
INSERT INTO survey_cost (name, cents, national)
  SELECT 'National Average', SUM(cents) / COUNT(*), 1 FROM survey_cost;
INSERT INTO AvgNursingHomeCostofCare ("Index", State, AverageDailyCost, RoundedAnnualAverage)
  SELECT ROW_NUMBER() OVER (ORDER BY national, name), name, cents / 100.0,
         ((cents * 365 / 100 + 50) / 100) * 100
  FROM survey_cost ORDER BY national, name;

-- Suggest A Product cost basis: "All Areas" in every state, plus a few named
-- areas whose costs differ from the state figure.
INSERT INTO Avg_Nursing_Home_Cost_DBA (statecode, area, Adjusted_Daily_Avergage, Allowable_Minimum_DBA)
  SELECT state_code, 'All Areas', cents / 100, (cents / 100) * 6 / 10
  FROM daily_cost WHERE state_code <> 'US' ORDER BY state_code;
INSERT INTO Avg_Nursing_Home_Cost_DBA (statecode, area, Adjusted_Daily_Avergage, Allowable_Minimum_DBA) VALUES
  ('CA', 'Los Angeles Area',    262, 157),
  ('CA', 'San Francisco Area',  291, 175),
  ('FL', 'Miami Area',          238, 143),
  ('NY', 'New York City Area',  296, 178),
  ('NY', 'Upstate New York',    214, 128),
  ('TX', 'Houston Area',        181, 109);
