/*
 * Implements the Group cursor over a vector whose slot 0 stays empty. Every move ends in
 * make_current, which points current_ at the cursor's slot or throws VbError 9 when the cursor
 * lies outside the vector.
 */
#include "model/group.h"

#include <limits>

#include "base/errors.h"

namespace ltc::model {
namespace {

[[noreturn]] void out_of_range() { throw base::VbError(9, "cGroup", "Subscript out of range"); }

}  // namespace

GroupMember* Group::member_at(std::int16_t position) const {
  const auto at = static_cast<std::size_t>(position);
  return position >= 0 && at < members_.size() ? members_[at].get() : nullptr;
}

void Group::make_current() {
  if (index_ < 0 || static_cast<std::size_t>(index_) >= members_.size()) out_of_range();
  current_ = members_[static_cast<std::size_t>(index_)].get();
}

void Group::add_member() {
  // At 32767 the next position would not fit in 16 bits, so VbError 6 is thrown before anything
  // changes.
  if (index_ == std::numeric_limits<std::int16_t>::max()) throw base::VbError(6, "cGroup", "Overflow");
  const auto next = static_cast<std::int16_t>(index_ + 1);
  index_ = next;
  count_ = next;
  // The members behind the cursor drop out.
  members_.resize(static_cast<std::size_t>(next) + 1);
  members_[static_cast<std::size_t>(index_)] = std::make_unique<GroupMember>();
  make_current();
}

bool Group::move_next(bool add_at_end) {
  // On the last member, or in an empty group where index and count are both 0, the cursor does not
  // advance.
  if (index_ < count_) {
    ++index_;
    make_current();
    return false;
  }
  if (!add_at_end) return false;
  add_member();
  return true;
}

void Group::move_prev() {
  // Clamps at 1: from position 1, or from a cursor set below it, the cursor stays on member 1.
  index_ = index_ <= 1 ? std::int16_t{1} : static_cast<std::int16_t>(index_ - 1);
  make_current();
}

void Group::move_first() {
  index_ = 1;
  make_current();
}

void Group::move_last() {
  index_ = count_;
  make_current();
}

void Group::delete_member() {
  if (count_ <= 1) return;
  if (index_ < 1 || index_ > count_) out_of_range();
  const auto at = static_cast<std::size_t>(index_);
  const auto last = static_cast<std::size_t>(count_);
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
  // Erasing shifts the later members down one, so the cursor keeps its position unless it held the
  // last member; deleting 3 of 3 leaves index 2.
  if (at == last) --index_;
  --count_;
  make_current();
}

}  // namespace ltc::model
