// The production Database: an embedded SQLite file opened read-only, and an
// in-memory database built from SQL text for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plans/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ltc::plans {

// Turns off SQLite's process-wide memory statistics, which every allocation
// on every connection updates under one lock: a process that queries from
// several threads at once calls this before it opens any connection. False
// when SQLite is already in use.
bool free_connections_from_shared_statistics();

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
  void query_each(FixedQuery sql, std::span<const Value> params,
                  const std::function<void(const RowView&)>& each) override;
  void read_in_one_transaction() override;

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3_stmt* prepare(std::string_view sql);
  sqlite3_stmt* prepare(FixedQuery sql);
  void run(sqlite3_stmt* stmt, std::span<const Value> params, const std::function<void(const RowView&)>& each);
  [[noreturn]] void fail(std::string_view what) const;

  sqlite3* db_;
  // Statements prepared once per connection; the run repeats the same texts.
  // Looked up by the text as given, without a copy of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
  // The same statements for fixed texts, found by the text's address; the
  // length tells two texts that start at one address apart.
  struct FixedStatement {
    std::size_t size;
    sqlite3_stmt* stmt;
  };
  std::unordered_map<const char*, FixedStatement> fixed_statements_;
};

}  // namespace ltc::plans
