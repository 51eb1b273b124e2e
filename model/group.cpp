#include "model/group.h"

#include "base/errors.h"

namespace ltc::model {
namespace {

bool in_range(std::int16_t position) { return position >= 0 && position <= Group::kCapacity; }

[[noreturn]] void out_of_range() { throw base::VbError(9, "cGroup", "Subscript out of range"); }

}  // namespace

void Group::Initialize() {
  index_ = 0;
  count_ = 0;
}

Insured* Group::ClientAt(std::int16_t position) const {
  return in_range(position) ? clients_[static_cast<std::size_t>(position)].get() : nullptr;
}

Insured* Group::PartnerAt(std::int16_t position) const {
  return in_range(position) ? partners_[static_cast<std::size_t>(position)].get() : nullptr;
}

void Group::make_current() {
  if (!in_range(index_)) out_of_range();
  client_ = clients_[static_cast<std::size_t>(index_)].get();
  partner_ = partners_[static_cast<std::size_t>(index_)].get();
}

void Group::AddMember() {
  const auto next = static_cast<std::int16_t>(index_ + 1);
  if (!in_range(next)) out_of_range();
  index_ = next;
  count_ = next;
  clients_[static_cast<std::size_t>(index_)] = std::make_unique<Insured>();
  partners_[static_cast<std::size_t>(index_)] = std::make_unique<Insured>();
  make_current();
}

bool Group::MoveNext(bool add_at_end) {
  if (index_ < count_) {
    ++index_;
    make_current();
    return false;
  }
  if (!add_at_end) return false;
  AddMember();
  return true;
}

void Group::MovePrev() {
  index_ = index_ <= 1 ? std::int16_t{1} : static_cast<std::int16_t>(index_ - 1);
  make_current();
}

void Group::MoveFirst() {
  index_ = 1;
  make_current();
}

void Group::MoveLast() {
  index_ = count_;
  make_current();
}

void Group::DeleteMember() {
  if (count_ <= 1) return;
  if (index_ < 1 || index_ > count_) out_of_range();
  const auto at = static_cast<std::size_t>(index_);
  const auto last = static_cast<std::size_t>(count_);
  clients_[at].reset();
  partners_[at].reset();
  if (index_ < count_) {
    for (std::size_t i = at; i < last; ++i) {
      clients_[i] = std::move(clients_[i + 1]);
      partners_[i] = std::move(partners_[i + 1]);
    }
  } else {
    --index_;
  }
  --count_;
  make_current();
}

}  // namespace ltc::model
