// Group: the employer of a multi-client illustration and the cursor over its
// members. Members occupy positions 1 to count(), as many as a 16-bit
// position can number; each member keeps the case and the premiums of its
// client and of its partner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/client.h"
#include "model/premium_results.h"

namespace ltc::model {

struct GroupMember {
  Insured client;
  Insured partner;
  PremiumResults client_premiums;
  PremiumResults partner_premiums;
};

class Group {
 public:
  std::string name;
  std::string company;
  std::string contact;
  std::string address_line1;  // AddressLine1
  std::string address_line2;  // AddressLine2
  std::string city;
  std::string state;
  std::string zip;
  std::string corp_tax_bracket_type;  // CorpTaxBracketType: "True" or "False"
  std::string corp_tax_bracket;       // CorpTaxBracket: percent, without "%"

  std::int16_t index() const { return index_; }
  // Moves the cursor without changing the current member, as the Index
  // property did.
  void set_index(std::int16_t index) { index_ = index; }
  std::int16_t count() const { return count_; }

  // The current member; null before the first member is added.
  GroupMember* current() const { return current_; }
  // Member at a position (1..count()); null when there is none.
  GroupMember* member_at(std::int16_t position) const;

  // A new member after the current one; the members behind the cursor drop
  // out of the count. Throws VbError 6 past the last 16-bit position.
  void add_member();
  // True when it added a member at the end (only with `add_at_end`).
  bool move_next(bool add_at_end);
  void move_prev();
  void move_first();
  void move_last();
  // A sole member cannot be deleted.
  void delete_member();

 private:
  void make_current();
  // Position 0 is never used.
  std::vector<std::unique_ptr<GroupMember>> members_ = std::vector<std::unique_ptr<GroupMember>>(1);
  GroupMember* current_ = nullptr;
  std::int16_t index_ = 0;
  std::int16_t count_ = 0;
};

}  // namespace ltc::model
