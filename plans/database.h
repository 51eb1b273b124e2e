// The state-plan database as the plan procedures see it: read-only queries
// with bound parameters, rows read by column name.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ltc::plans {

// The one name of the shipped database file in the application folder.
inline constexpr std::string_view kDatabaseFileName = "DB.sqlite";

// A field value; monostate is Null.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// The rows of one query, in the order the query returned them.
class ResultSet {
 public:
  ResultSet() = default;
  ResultSet(std::vector<std::string> columns, std::vector<Value> cells)
      : columns_(std::move(columns)), cells_(std::move(cells)) {}

  std::size_t size() const { return columns_.empty() ? 0 : cells_.size() / columns_.size(); }
  bool empty() const { return size() == 0; }
  const std::vector<std::string>& columns() const { return columns_; }
  // Position of a column, its name compared ignoring case as the old engine
  // did; throws PlatformError naming a column the query does not return.
  std::size_t column(std::string_view name) const;
  const Value& at(std::size_t row, std::size_t column) const;
  const Value& at(std::size_t row, std::string_view column_name) const { return at(row, column(column_name)); }

 private:
  std::vector<std::string> columns_;
  std::vector<Value> cells_;
};

// One row of a running query; valid only inside the callback that gets it.
class RowView {
 public:
  virtual ~RowView() = default;
  virtual std::size_t width() const = 0;
  virtual std::string_view name(std::size_t column) const = 0;
  virtual Value value(std::size_t column) const = 0;
  // Position of a column, compared ignoring case; throws PlatformError.
  std::size_t column(std::string_view name) const;
};

// The text of a query fixed in the program: a literal, or a constant joined
// while compiling. It lives as long as the program and never changes, so a
// connection may find the statement it prepared for it by the text's address
// instead of reading the text again.
class FixedQuery {
 public:
  explicit consteval FixedQuery(std::string_view text) : text_(text) {}
  constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class Database {
 public:
  virtual ~Database() = default;
  // Runs one read-only statement; `params` bind to its "?" in order and
  // `each` sees the rows in result order. Throws PlatformError when the
  // statement fails or would change the database.
  virtual void query_each(std::string_view sql, std::span<const Value> params,
                          const std::function<void(const RowView&)>& each) = 0;
  // The same for a query fixed in the program.
  virtual void query_each(FixedQuery sql, std::span<const Value> params,
                          const std::function<void(const RowView&)>& each) {
    query_each(sql.text(), params, each);
  }
  // The same, collecting the rows.
  ResultSet query(std::string_view sql, std::span<const Value> params = {});
  // Later statements read in one transaction instead of one each: for a
  // connection one thread keeps open for many runs. A statement then ends
  // without ending a transaction, a step that takes a lock every connection
  // of the process shares. Nothing to do where there is no such step.
  virtual void read_in_one_transaction() {}
};

// Field conversions as the loaders read them (value & "" then converted).
// Null reads as empty text; a Null or non-numeric value converted to a
// number throws VbError 13, a value outside the target type VbError 6.
std::string field_text(const Value& value);
std::int64_t field_whole(const Value& value, std::int64_t lowest, std::int64_t highest);
double field_number(const Value& value);

}  // namespace ltc::plans
