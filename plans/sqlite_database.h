// The production Database: an embedded SQLite file opened read-only, and an
// in-memory database built from SQL text for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plans/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ltc::plans {

class SqliteDatabase final : public Database {
 public:
  // Opens the file read-only and never exclusively: an immutable URI, since
  // no one writes the shipped file while a run uses it. Throws PlatformError.
  static std::unique_ptr<SqliteDatabase> open_read_only(const std::string& path);
  // A private in-memory database holding what `sql` creates; queries are
  // read-only afterwards. Throws PlatformError when the script fails.
  static std::unique_ptr<SqliteDatabase> in_memory(std::string_view sql);

  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void query_each(std::string_view sql, std::span<const Value> params,
                  const std::function<void(const RowView&)>& each) override;

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3_stmt* prepare(std::string_view sql);
  [[noreturn]] void fail(std::string_view what) const;

  sqlite3* db_;
  // Statements prepared once per connection; the run repeats the same texts.
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace ltc::plans
