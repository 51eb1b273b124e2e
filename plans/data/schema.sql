-- State-plan database: every table the engine reads, with an index on each
-- lookup key. Text keys compare without case, as the queries expect, except
-- the state code and the rate tables' rate_table (see there).
-- Tables read without an ORDER BY are read in rowid order, so their rows are
-- inserted in the order the engine walks them.

-- state_code holds the upper-case codes and compares byte for byte: the
-- state look-up binds the code upper-cased, so it finds the row a case-blind
-- key would, without a collation call at each step of the search.
CREATE TABLE state (
  state_code   TEXT PRIMARY KEY,
  state_number INTEGER NOT NULL,
  available    INTEGER NOT NULL
) WITHOUT ROWID;

-- One row per product per state. No column may be called id, code or txt:
-- the offered-plans query selects * over a join with the plan-type table.
CREATE TABLE state_plan (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_key ON state_plan (state_code, plan_type_tbl);
CREATE INDEX state_plan_type ON state_plan (plan_type_tbl);

CREATE TABLE state_plan_KC_Tarns (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_KC_Tarns_key ON state_plan_KC_Tarns (state_code, plan_type_tbl);
CREATE TABLE state_plan_LA_Tarns (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_LA_Tarns_key ON state_plan_LA_Tarns (state_code, plan_type_tbl);
CREATE TABLE state_plan_NE_Tarns (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_NE_Tarns_key ON state_plan_NE_Tarns (state_code, plan_type_tbl);
CREATE TABLE state_plan_OK_Tarns (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_OK_Tarns_key ON state_plan_OK_Tarns (state_code, plan_type_tbl);
CREATE TABLE state_plan_Corwell (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_Corwell_key ON state_plan_Corwell (state_code, plan_type_tbl);
CREATE TABLE state_plan_Wexcombe (
  state_code    TEXT COLLATE NOCASE NOT NULL,
  plan_type_tbl INTEGER NOT NULL,
  plan_factor   REAL NOT NULL,
  nfo_factor    REAL NOT NULL,
  bio_tbl       INTEGER NOT NULL,
  opt_tbl       INTEGER NOT NULL,
  bp_tbl        INTEGER NOT NULL,
  hc_tbl        INTEGER NOT NULL,
  ep_tbl        INTEGER NOT NULL,
  age_range_tbl INTEGER NOT NULL,
  amt_range_tbl INTEGER NOT NULL,
  disc_tbl      INTEGER NOT NULL,
  nfo_tbl       INTEGER NOT NULL,
  available     INTEGER NOT NULL
);
CREATE UNIQUE INDEX state_plan_Wexcombe_key ON state_plan_Wexcombe (state_code, plan_type_tbl);

-- Plan types are addressed by position: ids 0..n, one row each, so the id is
-- the rowid and stored order is id order.
CREATE TABLE plan_type (
  id   INTEGER PRIMARY KEY,
  code TEXT COLLATE NOCASE NOT NULL,
  txt  TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX plan_type_code ON plan_type (code);
CREATE TABLE plan_type_MO (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_MO_code ON plan_type_MO (code);
CREATE TABLE plan_type_LA (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_LA_code ON plan_type_LA (code);
CREATE TABLE plan_type_NE (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_NE_code ON plan_type_NE (code);
CREATE TABLE plan_type_OK (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_OK_code ON plan_type_OK (code);
CREATE TABLE plan_type_PA (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_PA_code ON plan_type_PA (code);
CREATE TABLE plan_type_WX (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE NOT NULL, txt TEXT COLLATE NOCASE NOT NULL);
CREATE INDEX plan_type_WX_code ON plan_type_WX (code);

-- Option sets: all rows sharing an id form one set, and the id of a set is
-- the array position of its first row once loaded.
CREATE TABLE bio (
  id  INTEGER NOT NULL,
  bio INTEGER NOT NULL,
  txt TEXT NOT NULL
);
CREATE INDEX bio_key ON bio (id, bio);

CREATE TABLE opt (id INTEGER NOT NULL, opts TEXT NOT NULL);
CREATE INDEX opt_key ON opt (id);
CREATE TABLE opt_alt (id INTEGER NOT NULL, opts TEXT NOT NULL);
CREATE INDEX opt_alt_key ON opt_alt (id);

CREATE TABLE age_range (
  id  INTEGER PRIMARY KEY,
  Min INTEGER NOT NULL,
  Max INTEGER NOT NULL
);

CREATE TABLE bp (
  id        INTEGER NOT NULL,
  bp        INTEGER NOT NULL,
  txt       TEXT NOT NULL,
  Age_Range INTEGER NOT NULL REFERENCES age_range (id)
);
CREATE UNIQUE INDEX bp_key ON bp (id, bp);
CREATE INDEX bp_age_range ON bp (Age_Range);

CREATE TABLE ep (id INTEGER NOT NULL, ep INTEGER NOT NULL, txt TEXT NOT NULL);
CREATE UNIQUE INDEX ep_key ON ep (id, ep);
CREATE TABLE ep_alt (id INTEGER NOT NULL, ep INTEGER NOT NULL, txt TEXT NOT NULL);
CREATE UNIQUE INDEX ep_alt_key ON ep_alt (id, ep);

CREATE TABLE home_care (id INTEGER NOT NULL, homecare INTEGER NOT NULL, txt TEXT NOT NULL);
CREATE UNIQUE INDEX home_care_key ON home_care (id, homecare);

CREATE TABLE benefit_max (
  id           INTEGER NOT NULL,
  Min          INTEGER NOT NULL,
  Max          INTEGER NOT NULL,
  county_index INTEGER NOT NULL,
  age_range    INTEGER NOT NULL REFERENCES age_range (id)
);
CREATE UNIQUE INDEX benefit_max_key ON benefit_max (id, age_range, county_index);

-- Discount rows are read by position (ids 0..n, rowid order).
CREATE TABLE discount (
  id        INTEGER PRIMARY KEY,
  preferred INTEGER NOT NULL,
  couples   INTEGER NOT NULL,
  couples1  INTEGER NOT NULL,
  couples2  INTEGER NOT NULL
);
CREATE TABLE discount_alt (
  id        INTEGER PRIMARY KEY,
  preferred INTEGER NOT NULL,
  couples   INTEGER NOT NULL,
  couples1  INTEGER NOT NULL,
  couples2  INTEGER NOT NULL
);

-- Companion factors of the rate lookup, one row per issue age.
CREATE TABLE nfo (
  age              INTEGER NOT NULL,
  id               INTEGER NOT NULL,
  No_BIO           REAL NOT NULL,
  Equal_BIO        REAL NOT NULL,
  Compound_BIO     REAL NOT NULL,
  Compound3Pct_BIO REAL NOT NULL,
  PRIMARY KEY (age, id)
) WITHOUT ROWID;

CREATE TABLE WP_Factor (IssueAge INTEGER PRIMARY KEY, Factor REAL NOT NULL);

CREATE TABLE pay_factor (
  btAge           INTEGER NOT NULL,
  btPayFactorCode INTEGER NOT NULL,
  dblRate         REAL NOT NULL,
  PRIMARY KEY (btAge, btPayFactorCode)
) WITHOUT ROWID;
CREATE TABLE Pay_FactorNYPtshp (
  btAge           INTEGER NOT NULL,
  btPayFactorCode INTEGER NOT NULL,
  dblRate         REAL NOT NULL,
  PRIMARY KEY (btAge, btPayFactorCode)
) WITHOUT ROWID;

-- Rate tables: one row per (rate_table, age, benefit_period, elim_period,
-- home_care); rate_table is the plan-type code followed by the inflation code.
-- Kept in key order without row ids, like the companion factors above: a
-- lookup finds its row in one search of one tree.
-- rate_table alone compares byte for byte: its rows are written from the
-- plan-type codes and every lookup is built from the same codes, so the
-- rows found and their order are those of a case-blind key, while each step
-- of the search through some 36,000 keys compares without a collation call.
CREATE TABLE rate (
  rate_table         TEXT NOT NULL,
  age                INTEGER NOT NULL,
  bio                TEXT NOT NULL,
  benefit_period     INTEGER NOT NULL,
  elim_period        INTEGER NOT NULL,
  home_care          INTEGER NOT NULL,
  rob_factor         REAL NOT NULL,
  rate               REAL NOT NULL,
  non_qualified_rate REAL NOT NULL,
  "10Pay_Rate"       REAL NOT NULL,
  "ToAge65_Rate"     REAL NOT NULL,
  PRIMARY KEY (rate_table, age, benefit_period, elim_period, home_care)
) WITHOUT ROWID;
CREATE TABLE NewRate (
  rate_table         TEXT NOT NULL,
  age                INTEGER NOT NULL,
  bio                TEXT NOT NULL,
  benefit_period     INTEGER NOT NULL,
  elim_period        INTEGER NOT NULL,
  home_care          INTEGER NOT NULL,
  rob_factor         REAL NOT NULL,
  rate               REAL NOT NULL,
  non_qualified_rate REAL NOT NULL,
  "10Pay_Rate"       REAL NOT NULL,
  "ToAge65_Rate"     REAL NOT NULL,
  PRIMARY KEY (rate_table, age, benefit_period, elim_period, home_care)
) WITHOUT ROWID;
CREATE TABLE RateNJ (
  rate_table         TEXT NOT NULL,
  age                INTEGER NOT NULL,
  bio                TEXT NOT NULL,
  benefit_period     INTEGER NOT NULL,
  elim_period        INTEGER NOT NULL,
  home_care          INTEGER NOT NULL,
  rob_factor         REAL NOT NULL,
  rate               REAL NOT NULL,
  non_qualified_rate REAL NOT NULL,
  "10Pay_Rate"       REAL NOT NULL,
  "ToAge65_Rate"     REAL NOT NULL,
  PRIMARY KEY (rate_table, age, benefit_period, elim_period, home_care)
) WITHOUT ROWID;
CREATE TABLE rateNY (
  rate_table         TEXT NOT NULL,
  age                INTEGER NOT NULL,
  bio                TEXT NOT NULL,
  benefit_period     INTEGER NOT NULL,
  elim_period        INTEGER NOT NULL,
  home_care          INTEGER NOT NULL,
  rob_factor         REAL NOT NULL,
  rate               REAL NOT NULL,
  non_qualified_rate REAL NOT NULL,
  "10Pay_Rate"       REAL NOT NULL,
  "ToAge65_Rate"     REAL NOT NULL,
  PRIMARY KEY (rate_table, age, benefit_period, elim_period, home_care)
) WITHOUT ROWID;
CREATE TABLE rateNYPtshp (
  rate_table         TEXT NOT NULL,
  age                INTEGER NOT NULL,
  bio                TEXT NOT NULL,
  benefit_period     INTEGER NOT NULL,
  elim_period        INTEGER NOT NULL,
  home_care          INTEGER NOT NULL,
  rob_factor         REAL NOT NULL,
  rate               REAL NOT NULL,
  non_qualified_rate REAL NOT NULL,
  "10Pay_Rate"       REAL NOT NULL,
  "ToAge65_Rate"     REAL NOT NULL,
  PRIMARY KEY (rate_table, age, benefit_period, elim_period, home_care)
) WITHOUT ROWID;

CREATE TABLE ROP (
  MaxIssueAge     INTEGER PRIMARY KEY,
  PctCharge10     REAL NOT NULL,
  PctChargeGraded REAL NOT NULL,
  PctCharge4      REAL NOT NULL
);

-- Growth factors by policy duration; the k-th row read is policy year k.
CREATE TABLE bio_comp (duration INTEGER PRIMARY KEY, factor REAL NOT NULL);
CREATE TABLE bio_comp_alt (duration INTEGER PRIMARY KEY, factor REAL NOT NULL);

-- Suggest A Product.
CREATE TABLE product_selection (
  work_flag                             INTEGER NOT NULL,
  married_flag                          INTEGER NOT NULL,
  min_income                            REAL NOT NULL,
  max_income                            REAL NOT NULL,
  hhc_interst_flag                      INTEGER NOT NULL,
  Converter                             REAL NOT NULL,
  Number_of_divisible_Units_for_premium INTEGER NOT NULL,
  amount_in_multiples                   INTEGER NOT NULL,
  Targeted_Premium_Percentage           REAL NOT NULL,
  rider_percentage                      REAL NOT NULL,
  product_flag                          INTEGER NOT NULL
);
CREATE INDEX product_selection_key
  ON product_selection (work_flag, married_flag, hhc_interst_flag, min_income);

CREATE TABLE Avg_Nursing_Home_Cost_DBA (
  statecode               TEXT COLLATE NOCASE NOT NULL,
  area                    TEXT COLLATE NOCASE NOT NULL,
  Adjusted_Daily_Avergage REAL NOT NULL,
  Allowable_Minimum_DBA   REAL NOT NULL
);
CREATE UNIQUE INDEX Avg_Nursing_Home_Cost_DBA_key ON Avg_Nursing_Home_Cost_DBA (statecode, area);

CREATE TABLE bio_inflation_protection (
  Married_Flag INTEGER NOT NULL,
  bio_tbl      INTEGER NOT NULL,
  bio          INTEGER NOT NULL,
  min_age      INTEGER NOT NULL,
  max_age      INTEGER NOT NULL
);
CREATE INDEX bio_inflation_protection_key
  ON bio_inflation_protection (Married_Flag, bio_tbl, min_age);

CREATE TABLE hhc_selection (
  hc_tbl       INTEGER NOT NULL,
  married_flag INTEGER NOT NULL,
  HHC          TEXT NOT NULL,
  home_care    INTEGER NOT NULL
);
CREATE UNIQUE INDEX hhc_selection_key ON hhc_selection (hc_tbl, married_flag);

CREATE TABLE EP_BP_lookup (
  elim_period    INTEGER NOT NULL,
  benefit_period INTEGER NOT NULL,
  weight         INTEGER NOT NULL,
  txt            TEXT NOT NULL
);
CREATE UNIQUE INDEX EP_BP_lookup_key ON EP_BP_lookup (elim_period, benefit_period);

-- Where the client-information import looks for its file; rows are tried in
-- stored order.
CREATE TABLE ClientFile (FilePath TEXT);

CREATE TABLE AvgNursingHomeCostofCare (
  "Index"              INTEGER PRIMARY KEY,
  State                TEXT NOT NULL,
  AverageDailyCost     REAL NOT NULL,
  RoundedAnnualAverage REAL NOT NULL
);
