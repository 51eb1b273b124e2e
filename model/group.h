// Group: the employer of a multi-client illustration and the cursor over its
// members. Members occupy positions 1 to Count (at most 100); each member has
// a client record and a partner record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/client.h"

namespace ltc::model {

class Group {
 public:
  static constexpr std::int16_t kCapacity = 100;

  std::string Name;
  std::string Company;
  std::string Contact;
  std::string AddressLine1;
  std::string AddressLine2;
  std::string City;
  std::string State;
  std::string Zip;
  std::string CorpTaxBracketType;  // "True" or "False"
  std::string CorpTaxBracket;      // percent, without "%"

  Group() { Initialize(); }

  void Initialize();

  std::int16_t Index() const { return index_; }
  // Moves the cursor without changing the current member references, as the
  // property did.
  void set_Index(std::int16_t index) { index_ = index; }
  std::int16_t Count() const { return count_; }

  // The current member's records; null before the first member is added.
  Insured* Client() const { return client_; }
  Insured* Partner() const { return partner_; }
  // Member at a position (1..Count); null when there is none.
  Insured* ClientAt(std::int16_t position) const;
  Insured* PartnerAt(std::int16_t position) const;

  // A new member after the current one; the members behind the cursor drop
  // out of the count. Throws VbError 9 beyond the 100th position.
  void AddMember();
  // True when it added a member at the end (only with `add_at_end`).
  bool MoveNext(bool add_at_end);
  void MovePrev();
  void MoveFirst();
  void MoveLast();
  // A sole member cannot be deleted.
  void DeleteMember();

 private:
  void make_current();
  std::array<std::unique_ptr<Insured>, kCapacity + 1> clients_;
  std::array<std::unique_ptr<Insured>, kCapacity + 1> partners_;
  Insured* client_ = nullptr;
  Insured* partner_ = nullptr;
  std::int16_t index_ = 0;
  std::int16_t count_ = 0;
};

}  // namespace ltc::model
