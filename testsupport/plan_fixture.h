// A tiny state-plan database in memory, for tests that need a few rows of
// each plan table. Its rows are listed in plan_fixture.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plans/database.h"

namespace ltc::testsupport {

// The fixture's SQL text: the tables and rows below.
std::string plan_fixture_sql();

// The fixture database; `changes` (SQL run after the rows are inserted)
// empties or alters tables for the case under test.
std::unique_ptr<plans::Database> make_plan_fixture(std::string_view changes = {});

// The shipped database in the application folder (OSTREL_APP_DIR, else
// build/bin under the working folder); empty when it is not there.
std::string shipped_database_path();

}  // namespace ltc::testsupport
