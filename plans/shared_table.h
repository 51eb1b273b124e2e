// One in-memory plan table whose rows several runs of a process may share.
// Reading looks like reading a vector; changing it gives this holder its own
// copy first, so a run never changes the rows another run sees.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ltc::plans {

template <class Row>
class SharedTable {
 public:
  using value_type = Row;
  using const_iterator = const Row*;

  SharedTable() = default;
  SharedTable(std::vector<Row> rows) { assign(std::move(rows)); }  // NOLINT: reads as a vector
  SharedTable(std::initializer_list<Row> rows) : SharedTable(std::vector<Row>(rows)) {}
  SharedTable& operator=(std::vector<Row> rows) {
    assign(std::move(rows));
    return *this;
  }
  SharedTable& operator=(std::initializer_list<Row> rows) { return *this = std::vector<Row>(rows); }

  std::size_t size() const { return rows_ ? rows_->size() : 0; }
  bool empty() const { return size() == 0; }
  const Row* data() const { return rows_ ? rows_->data() : nullptr; }
  const Row* begin() const { return data(); }
  const Row* end() const { return data() + size(); }
  const Row& operator[](std::size_t at) const { return (*rows_)[at]; }
  const Row& at(std::size_t at) const {
    if (!rows_) throw std::out_of_range("SharedTable::at: the table is empty");
    return rows_->at(at);
  }

  void assign(std::vector<Row> rows) {
    rows_ = rows.empty() ? nullptr : std::make_shared<std::vector<Row>>(std::move(rows));
  }
  void clear() { rows_.reset(); }
  // The same rows, read through a holder that takes no part in owning them:
  // for readers the owner outlives. Copying such a holder leaves the count
  // of owners alone, a count the holders on other threads would otherwise
  // keep changing.
  SharedTable borrowed() const {
    SharedTable view;
    if (rows_) view.rows_ = std::shared_ptr<std::vector<Row>>(std::shared_ptr<void>(), rows_.get());
    return view;
  }
  // The rows to change, copied first unless this holder alone owns them.
  // Only this holder can reach rows it alone owns, so counting the owners
  // is safe here; borrowed rows count none and are always copied.
  std::vector<Row>& edit() {
    if (!rows_) {
      rows_ = std::make_shared<std::vector<Row>>();
    } else if (rows_.use_count() != 1) {
      rows_ = std::make_shared<std::vector<Row>>(*rows_);
    }
    return *rows_;
  }

 private:
  // Never changed while another holder shares it (see edit()).
  std::shared_ptr<std::vector<Row>> rows_;
};

}  // namespace ltc::plans
