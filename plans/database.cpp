/*
 * Implements column lookup and cell access for collected query results, the collecting query built
 * on the streaming query_each, and the conversions of a field value to text, double or a bounded
 * whole number. Database::query streams the rows through query_each and flattens them row after
 * row into one cell vector, which ResultSet indexes by row and column. The converters chain:
 * field_whole falls back to field_number, which falls back to field_text and a numeric check.
 */
#include "plans/database.h"

#include <charconv>
#include <limits>

#include "base/errors.h"
#include "base/text.h"
#include "base/vb_runtime.h"

namespace ltc::plans {

std::size_t ResultSet::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (base::iequals(columns_[i], name)) return i;
  }
  throw base::PlatformError("Item not found in this collection: " + std::string(name) + ".");
}

const Value& ResultSet::at(std::size_t row, std::size_t col) const {
  if (col >= columns_.size() || row >= size()) {
    throw base::PlatformError("No current record.");
  }
  // Cells are stored row after row: with 3 columns, row 2 column 1 sits at 2 * 3 + 1 = 7.
  return cells_[row * columns_.size() + col];
}

std::size_t RowView::column(std::string_view wanted) const {
  for (std::size_t i = 0; i < width(); ++i) {
    if (base::iequals(name(i), wanted)) return i;
  }
  throw base::PlatformError("Item not found in this collection: " + std::string(wanted) + ".");
}

ResultSet Database::query(std::string_view sql, std::span<const Value> params) {
  std::vector<std::string> columns;
  std::vector<Value> cells;
  query_each(sql, params, [&](const RowView& row) {
    // Column names come from the first row only, so a query that returns no rows gives a ResultSet
    // with no columns, whose size() is 0.
    if (columns.empty()) {
      for (std::size_t i = 0; i < row.width(); ++i) columns.emplace_back(row.name(i));
    }
    for (std::size_t i = 0; i < row.width(); ++i) cells.push_back(row.value(i));
  });
  return ResultSet(std::move(columns), std::move(cells));
}

std::string field_text(const Value& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return base::CStr(*d);
  return {};
}

double field_number(const Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  const std::string text = field_text(value);
  if (!base::IsNumeric(text)) throw base::VbError(13, "DAO.Field", "Type mismatch");
  return base::CDbl(text);
}

std::int64_t field_whole(const Value& value, std::int64_t lowest, std::int64_t highest) {
  std::int64_t whole = 0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    whole = *i;
  } else {
    const double number = field_number(value);
    // A double outside the 32-bit range (plus the half that rounding could bring back in)
    // overflows before CLng, whatever lowest and highest allow. An int64 value skips this check
    // and meets only the caller's bounds.
    if (number < -2147483648.5 || number > 2147483647.5) throw base::VbError(6, "DAO.Field", "Overflow");
    whole = base::CLng(number);
  }
  if (whole < lowest || whole > highest) throw base::VbError(6, "DAO.Field", "Overflow");
  return whole;
}

}  // namespace ltc::plans
