/*
 * Keeps the test plan database as one SQL script and builds it in memory, with any extra
 * statements run after the rows. The rows include state_plan rows out of state order, a lowercase
 * 'ne' row that the NOCASE collation of state_code treats as 'NE', and trailing blanks in
 * plan_type code and text. They also include a state_plan_NE_Tarns table whose NE factors are 1.1
 * where state_plan has 0.95 or 1.0. Tests that need the real data can locate the shipped database
 * file instead.
 */
#include "testsupport/plan_fixture.h"

#include <cstdlib>

#include "base/files.h"
#include "plans/sqlite_database.h"

namespace ltc::testsupport {
namespace {

// Set positions follow the shipped data's rule: each set's id is the array
// position of its first row. The _alt tables differ from their originals so
// a test sees which one was read.
constexpr std::string_view kFixture = R"sql(
CREATE TABLE state (state_code TEXT COLLATE NOCASE PRIMARY KEY, state_number INTEGER, available INTEGER);
INSERT INTO state VALUES ('CA', 5, -1), ('HI', 11, 0), ('KS', 16, -1), ('MO', 25, -1), ('NE', 27, -1),
                         ('NY', 32, -1), ('TX', 43, -1), ('VT', 45, -1);

CREATE TABLE plan_type (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, txt TEXT);
INSERT INTO plan_type VALUES (0, 'DUM', 'Placeholder Plan'), (1, 'LTC ', 'Tamsin Select  '),
                             (2, 'PLTC', 'Oriel Partnership'), (3, 'LTC', 'Total Asset 50');
CREATE TABLE plan_type_NE (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, txt TEXT);
INSERT INTO plan_type_NE SELECT * FROM plan_type;
CREATE TABLE plan_type_MO (id INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, txt TEXT);
INSERT INTO plan_type_MO SELECT * FROM plan_type;

CREATE TABLE state_plan (state_code TEXT COLLATE NOCASE, plan_type_tbl INTEGER, plan_factor REAL,
  nfo_factor REAL, bio_tbl INTEGER, opt_tbl INTEGER, bp_tbl INTEGER, hc_tbl INTEGER, ep_tbl INTEGER,
  age_range_tbl INTEGER, amt_range_tbl INTEGER, disc_tbl INTEGER, nfo_tbl INTEGER, available INTEGER);
-- Stored out of order: the query orders by state, then plan type.
INSERT INTO state_plan VALUES
  ('NY', 3, 1.0, 0.5, 5, 0, 0, 0, 2, 0, 0, 4, 1, -1),
  ('NE', 1, 0.95, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('NE', 0, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('ne', 2, 1.0, 0.5, 4, 0, 3, 0, 2, 1, 0, 4, 0, -1),
  ('HI', 1, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('TX', 1, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0),
  ('CA', 2, 1.0, 0.5, 6, 0, 3, 0, 2, 1, 0, 4, 0, -1);
CREATE TABLE state_plan_NE_Tarns AS SELECT * FROM state_plan WHERE 0;
INSERT INTO state_plan_NE_Tarns VALUES
  ('MO', 1, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('NE', 1, 1.1, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('NE', 0, 1.1, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, -1),
  ('NE', 3, 1.1, 0.5, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0);

CREATE TABLE bio (id INTEGER, bio INTEGER, txt TEXT);
INSERT INTO bio VALUES (0, 1, 'None'), (0, 2, '5% Equal'), (0, 3, '5% Compound'), (0, 4, '3% Compound'),
                       (4, 3, '5% Compound'), (5, 3, '5% Compound'), (6, 2, '5% Equal'), (6, 3, '5% Compound'),
                       (9, 4, '3% Compound');
CREATE TABLE opt (id INTEGER, opts TEXT);
INSERT INTO opt VALUES (0, 'Restoration of Benefits'), (0, 'Nonforfeiture');
CREATE TABLE opt_alt (id INTEGER, opts TEXT);
INSERT INTO opt_alt VALUES (0, 'Nonforfeiture');
CREATE TABLE age_range (id INTEGER PRIMARY KEY, Min INTEGER, Max INTEGER);
INSERT INTO age_range VALUES (0, 18, 79), (1, 18, 84), (2, 70, 84);
CREATE TABLE bp (id INTEGER, bp INTEGER, txt TEXT, Age_Range INTEGER);
INSERT INTO bp VALUES (0, 99999, 'Unlimited', 0), (0, 1095, '1095 Days', 1), (0, 730, '730 Days', 1),
                      (3, 36, '36 Months', 1), (3, 24, '24 Months', 1), (3, 48, '48 Months', 2);
CREATE TABLE ep (id INTEGER, ep INTEGER, txt TEXT);
INSERT INTO ep VALUES (0, 90, '90 Days'), (0, 30, '30 Days'),
                      (2, 0, 'Zero Days'), (2, 30, '30 Days'), (2, 90, '90 Days'), (2, 365, '365 Days');
CREATE TABLE ep_alt (id INTEGER, ep INTEGER, txt TEXT);
INSERT INTO ep_alt VALUES (0, 30, '30 Days'), (0, 60, '60 Days'),
                          (2, 0, 'Zero Days'), (2, 30, '30 Days'), (2, 180, '180 Days');
CREATE TABLE home_care (id INTEGER, homecare INTEGER, txt TEXT);
INSERT INTO home_care VALUES (0, 100, '100%'), (0, 50, '50%');
CREATE TABLE benefit_max (id INTEGER, Min INTEGER, Max INTEGER, county_index INTEGER, age_range INTEGER);
INSERT INTO benefit_max VALUES (0, 50, 200, 0, 2), (0, 50, 300, 0, 0), (3, 1500, 9000, 0, 1);
CREATE TABLE discount (id INTEGER PRIMARY KEY, preferred INTEGER, couples INTEGER, couples1 INTEGER,
  couples2 INTEGER);
INSERT INTO discount VALUES (0, 10, 0, 0, 0), (1, 0, 10, 10, 0), (2, 0, 20, 0, 20), (3, 0, 25, 0, 25),
                            (4, 10, 1, 0, 0), (5, 0, 0, 0, 0), (6, 15, 0, 0, 0), (7, 0, 10, 12, 0);
CREATE TABLE discount_alt AS SELECT * FROM discount;
UPDATE discount_alt SET couples1 = couples1 + 1 WHERE couples1 > 0;
)sql";

}  // namespace

// Returns the script by value. In it, discount_alt equals discount except that each couples1 above
// zero gains one, so row 1's 10 reads 11 and row 7's 12 reads 13. plan_type_NE and plan_type_MO
// are plain copies of plan_type.
std::string plan_fixture_sql() { return std::string(kFixture); }

// Joins the script and `changes` into one text before handing it to SqliteDatabase::in_memory, so
// the changes see every table and row already in place. For example, "DELETE FROM opt;" leaves the
// opt table defined but empty. With no changes the script runs as written.
std::unique_ptr<plans::Database> make_plan_fixture(std::string_view changes) {
  return plans::SqliteDatabase::in_memory(std::string(kFixture) + std::string(changes));
}

// Reads OSTREL_APP_DIR on every call. When it is unset, the folder is the relative path build/bin,
// so the answer depends on the working folder of the test run.
std::string shipped_database_path() {
  const char* app = std::getenv("OSTREL_APP_DIR");
  const std::string folder = app != nullptr ? app : "build/bin";
  // An empty optional from the search becomes an empty string, which callers can test with empty()
  // before opening anything.
  const auto found = base::find_file_no_case(folder, plans::kDatabaseFileName);
  return found ? *found : std::string();
}

}  // namespace ltc::testsupport
