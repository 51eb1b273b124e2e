// The least a process must do to answer a premium request: start, open the
// state-plan database read-only, read a few keys of relay.ini, run one
// indexed rate lookup with bound parameters and write relay.upd. The
// whole-process benchmark runs it beside the engine as the floor.
//
//   ostrel_floor <DB.sqlite> <case folder>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "ini/ini_store.h"

namespace {

// "90 Days" -> 90, "1095 Days" -> 1095; 0 when the text has no leading digits.
int leading_number(const std::string& text) { return std::atoi(text.c_str()); }

// The annual rate per unit of the row, or -1 when the row is missing.
double lookup_rate(const std::string& db_path, const std::string& rate_table, int age,
                   int benefit_period, int elim_period, int home_care) {
  sqlite3* db = nullptr;
  double rate = -1;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT rate FROM rate WHERE rate_table=? AND age=? AND benefit_period=?"
        " AND elim_period=? AND home_care=?";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, rate_table.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(stmt, 2, age);
      sqlite3_bind_int(stmt, 3, benefit_period);
      sqlite3_bind_int(stmt, 4, elim_period);
      sqlite3_bind_int(stmt, 5, home_care);
      if (sqlite3_step(stmt) == SQLITE_ROW) rate = sqlite3_column_double(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rate;
}

int run(const std::string& db_path, std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ltc::ini::FileIniStore store;
  const std::string relay = folder + "relay.ini";
  const int age = leading_number(store.read(relay, "Identifiers", "Insured.Age", "0"));
  const int benefit_days = leading_number(store.read(relay, "Identifiers", "LTC.BenefitMultiplier", "0"));
  const int elim_period = leading_number(store.read(relay, "Identifiers", "LTC.ElimPeriod", "0"));
  const int home_care = leading_number(store.read(relay, "Identifiers", "LTC.HomeCare", "0"));
  // Plan code and inflation code of the sample's plan; the lookup is what
  // is measured here, not the plan selection.
  const double rate = lookup_rate(db_path, "LTC3", age, benefit_days, elim_period, home_care);

  // A relay.upd left by an earlier run must not survive a failed one.
  const std::string upd = folder + "relay.upd";
  store.remove(upd);
  store.write(upd, "Engine", "Status", rate < 0 ? "4" : "0");
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, rate).ptr;
  store.write(upd, "Identifiers", "LTC.Rate", std::string(text, end));
  store.flush();
  return rate < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: ostrel_floor <DB.sqlite> <case folder>\n", stderr);
    return 2;
  }
  try {
    return run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ostrel_floor: %s\n", e.what());
    return 3;
  }
}
