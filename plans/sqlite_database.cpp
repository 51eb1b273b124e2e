/*
 * Wraps one SQLite connection as a Database whose queries can only read. Each factory opens the
 * connection into a ConnectionGuard and hands it to the object only after its first statement
 * succeeds. query_each finds or prepares a statement through the two caches, then run binds the
 * parameters, steps through the rows and hands each one to the callback through a StatementRow
 * view. The Reset guard in run returns the shared statement to a reusable state on every exit, and
 * the destructor finalizes every cached statement before it closes the connection.
 */
#include "plans/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

#include "base/errors.h"

namespace ltc::plans {
namespace {

// Percent-encodes the characters a URI file name may not carry literally.
std::string uri_for(const std::string& path) {
  // The "file:" prefix, together with SQLITE_OPEN_URI, makes SQLite parse the path as a URI. A
  // literal '%', '?' or '#' would then be read as an escape, the start of the query or a fragment.
  // For example, "a?b" becomes "file:a%3Fb".
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : path) {
    const auto byte = static_cast<unsigned char>(ch);
    // Each byte is encoded on its own, so every byte of a multi-byte UTF-8 character becomes its
    // own %XX triple, as do control bytes below 0x20.
    if (ch == '%' || ch == '?' || ch == '#' || byte < 0x20 || byte >= 0x7F) {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    } else {
      uri += ch;
    }
  }
  // mode=ro forbids writes. immutable=1 tells SQLite that the file cannot change, so it takes no
  // locks and does no change detection.
  return uri + "?mode=ro&immutable=1";
}

// Closes a connection that never made it into an object.
struct ConnectionGuard {
  sqlite3* db;
  // The guard closes the handle only while it still owns it. release() nulls the member, so a
  // handed-off connection is left open.
  ~ConnectionGuard() {
    if (db != nullptr) sqlite3_close_v2(db);
  }
  sqlite3* release() { return std::exchange(db, nullptr); }
};

// The current row of a stepping statement.
class StatementRow final : public RowView {
 public:
  // The width is read once, at construction. A row is meaningful only between a SQLITE_ROW step
  // and the next step or reset of the same statement.
  explicit StatementRow(sqlite3_stmt* stmt) : stmt_(stmt), width_(sqlite3_column_count(stmt)) {}
  std::size_t width() const override { return static_cast<std::size_t>(width_); }
  std::string_view name(std::size_t column) const override {
    const char* text = sqlite3_column_name(stmt_, static_cast<int>(column));
    // The view borrows SQLite's own text. A null name becomes an empty view.
    return text != nullptr ? text : "";
  }
  Value value(std::size_t column) const override {
    const int c = static_cast<int>(column);
    // Checking against the cached width makes a column past the row throw before SQLite is asked
    // for it.
    if (c >= width_) throw base::PlatformError("No such column in the current row.");
    // One column fetch, then the value calls, which need no connection lock.
    sqlite3_value* v = sqlite3_column_value(stmt_, c);
    // The case follows the value's storage class. SQLITE_TEXT and SQLITE_BLOB both fall to the
    // default branch and come back as a string.
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
        return std::int64_t{sqlite3_value_int64(v)};
      case SQLITE_FLOAT:
        return sqlite3_value_double(v);
      case SQLITE_NULL:
        return std::monostate{};
      default: {
        // The text is fetched before the byte count, so the count describes the converted text.
        // Copying by length keeps any embedded zero bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int bytes = sqlite3_value_bytes(v);
        return std::string(text != nullptr ? text : "", static_cast<std::size_t>(bytes));
      }
    }
  }

 private:
  sqlite3_stmt* stmt_;
  int width_;
};

}  // namespace

// sqlite3_config succeeds only before SQLite is initialized or after it shuts down. At any other
// time it fails, and this returns false.
bool free_connections_from_shared_statistics() { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }

std::unique_ptr<SqliteDatabase> SqliteDatabase::open_read_only(const std::string& path) {
  sqlite3* raw = nullptr;
  // With SQLITE_OPEN_NOMUTEX the connection has no mutex of its own, so one object must be used by
  // one thread at a time.
  const int rc = sqlite3_open_v2(uri_for(path).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  // The guard takes the handle even on failure, since sqlite3_open_v2 can return a handle with an
  // error, and that handle still needs closing.
  ConnectionGuard guard{raw};
  if (rc != SQLITE_OK) {
    // The message comes from the handle when one exists, and otherwise from the generic text for
    // the return code.
    throw base::PlatformError("The database " + path + " could not be opened: " +
                              (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ".");
  }
  // An unreadable or foreign file only shows itself on the first read.
  char* error = nullptr;
  // Counting sqlite_master forces SQLite to read the file header, so a file that is not a database
  // fails here rather than at the first real query.
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "unknown error";
    // The message is copied into a std::string before it is freed, so nothing leaks on the throw.
    sqlite3_free(error);
    throw base::PlatformError("The database " + path + " could not be read: " + text + ".");
  }
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(guard.release()));
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::in_memory(std::string_view sql) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  ConnectionGuard guard{raw};
  if (rc != SQLITE_OK) throw base::PlatformError("An in-memory database could not be created.");
  const std::string script = std::string(sql) + "\n;PRAGMA query_only = ON;";
  char* error = nullptr;
  if (sqlite3_exec(raw, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw base::PlatformError("The database script failed: " + text + ".");
  }
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(guard.release()));
}

void SqliteDatabase::read_in_one_transaction() {
  // The file is immutable, so the transaction sees all there is; should it
  // not begin, each statement keeps its own.
  if (sqlite3_get_autocommit(db_) != 0) sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
}

SqliteDatabase::~SqliteDatabase() {
  // Finalizing every statement first lets sqlite3_close_v2 close the connection at once instead of
  // deferring it.
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  sqlite3_close_v2(db_);
}

void SqliteDatabase::fail(std::string_view what) const {
  // sqlite3_errmsg reports the most recent failure on db_, so this must be called right after the
  // failing SQLite call.
  throw base::PlatformError(std::string(what) + ": " + sqlite3_errmsg(db_) + ".");
}

sqlite3_stmt* SqliteDatabase::prepare(std::string_view sql) {
  // The transparent TextHash and equal_to<> find the text as a string_view. The key is copied only
  // on a miss.
  if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
  const std::string key(sql);
  sqlite3_stmt* stmt = nullptr;
  // Passing the size including the terminator lets SQLite skip a copy of the text.
  // SQLITE_PREPARE_PERSISTENT marks the statement as long-lived.
  if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size() + 1), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    fail("The query could not be prepared");
  }
  // Text holding only whitespace or comments prepares successfully but yields no statement.
  if (stmt == nullptr) throw base::PlatformError("The query text is empty.");
  // Any statement that could write, such as an INSERT, is finalized and refused, even on a
  // connection that could not execute it.
  if (sqlite3_stmt_readonly(stmt) == 0) {
    sqlite3_finalize(stmt);
    throw base::PlatformError("The state-plan database is read-only.");
  }
  // Only statements that pass both checks are cached, so a refused text is prepared again on every
  // call.
  statements_.emplace(key, stmt);
  return stmt;
}

sqlite3_stmt* SqliteDatabase::prepare(FixedQuery sql) {
  const std::string_view text = sql.text();
  // The address alone is not enough, because a shorter text can start at the same address. The
  // size comparison tells such texts apart.
  if (auto found = fixed_statements_.find(text.data());
      found != fixed_statements_.end() && found->second.size == text.size()) {
    return found->second.stmt;
  }
  // Going through the text cache means a fixed text equal to one already prepared reuses that
  // statement. When an address is reused for a new length, insert_or_assign replaces the entry,
  // while the statement itself stays owned by statements_.
  sqlite3_stmt* stmt = prepare(text);
  fixed_statements_.insert_or_assign(text.data(), FixedStatement{text.size(), stmt});
  return stmt;
}

void SqliteDatabase::query_each(std::string_view sql, std::span<const Value> params,
                                const std::function<void(const RowView&)>& each) {
  run(prepare(sql), params, each);
}

void SqliteDatabase::query_each(FixedQuery sql, std::span<const Value> params,
                                const std::function<void(const RowView&)>& each) {
  run(prepare(sql), params, each);
}

void SqliteDatabase::run(sqlite3_stmt* stmt, std::span<const Value> params,
                         const std::function<void(const RowView&)>& each) {
  // Leaves the statement ready for its next use whatever happens here, and
  // drops the bound texts, which the statement borrows from `params`.
  struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
      // sqlite3_reset does not clear bindings, so both calls are needed. This runs on every exit,
      // including when the callback or fail throws.
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  } reset{stmt};

  // sqlite3_bind_parameter_count gives the largest parameter index. For example, text with "?1"
  // and "?2" given one value throws "The query expects 2 parameters."
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
    throw base::PlatformError("The query expects " + std::to_string(sqlite3_bind_parameter_count(stmt)) +
                              " parameters.");
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1.
    const int at = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    const Value& v = params[i];
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, at, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, at, *d);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      // SQLITE_STATIC makes SQLite borrow the bytes without copying them. They stay valid because
      // the Reset guard clears the binding before run returns.
      rc = sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else {
      // Any alternative other than the three above binds NULL.
      rc = sqlite3_bind_null(stmt, at);
    }
    if (rc != SQLITE_OK) fail("A query parameter could not be bound");
  }

  // One view serves every step, because it reads whatever row the statement currently holds.
  const StatementRow row(stmt);
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    // Any code other than SQLITE_ROW or SQLITE_DONE throws with the connection's message.
    if (rc != SQLITE_ROW) fail("The query failed");
    each(row);
  }
}

}  // namespace ltc::plans
