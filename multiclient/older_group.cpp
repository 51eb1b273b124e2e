/*
 * Keeps an older group's members between the host's runs: each run saves its member's values as
 * section "Member" & index of group.ini, and a later run reads back members 1 to count, skipping
 * any never saved. The read members are summed into a group total, with an optional corporate
 * bracket deduction, and written to the "Totals For Group" section of the config file. The member
 * documents are files named "group" followed by digits. delete_member_documents clears them when a
 * new group begins, so that only this group's pages are left to join.
 */
#include "multiclient/older_group.h"

#include <filesystem>

#include "base/rounding.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"

namespace ltc::multiclient {
namespace {

// Index 3 gives "Member3".
std::string member_section(int index) { return "Member" + std::to_string(index); }

// Flags are stored as "True" or "False"; the reader treats any text other than exactly "True" as
// false.
std::string flag(bool on) { return on ? "True" : "False"; }

bool is_member_document_name(const std::string& name) {
  // Needs at least one character after "group", and the compare is case-sensitive: "group" and
  // "Group1" are rejected, "group12" is accepted.
  if (name.size() <= 5 || name.compare(0, 5, "group") != 0) return false;
  for (std::size_t i = 5; i < name.size(); ++i) {
    // Every character after the prefix must be a digit, so "group1.pdf" or "group1a" stays in the
    // folder.
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

}  // namespace

std::string member_document_path(const std::string& folder, int index) {
  // No separator is added, so `folder` must end in "/": "docs/" and 2 give "docs/group2", with no
  // extension.
  return folder + "group" + std::to_string(index);
}

void delete_member_documents(const std::string& folder) {
  namespace fs = std::filesystem;
  // Every call uses this one error_code, which is never examined; a folder that can't be opened
  // gives an empty loop, and a file that can't be checked or removed is left without an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && is_member_document_name(entry.path().filename().string())) {
      fs::remove(entry.path(), error);
    }
  }
}

// Section "Member" & index is rebuilt from scratch, so a second save of the same index replaces
// the first.
void save_group_member(ini::IniStore& store, const std::string& group_ini, int index, const GroupMemberValues& v) {
  const std::string section = member_section(index);
  // Deleting first leaves the section holding only the keys written below.
  store.delete_section(group_ini, section);
  store.write(group_ini, section, "Name", v.name);
  store.write(group_ini, section, "PartnerName", v.partner_name);
  store.write(group_ini, section, "State", v.state);
  store.write(group_ini, section, "Age", std::to_string(v.age));
  store.write(group_ini, section, "PreferredHealth", flag(v.preferred));
  store.write(group_ini, section, "Couples", flag(v.couples));
  store.write(group_ini, section, "MultiLife", flag(v.multi_life));
  store.write(group_ini, section, "SmallBusiness", flag(v.small_business));
  store.write(group_ini, section, "SharedPlan", flag(v.shared_plan));
  store.write(group_ini, section, "PlansProposed", std::to_string(v.plans));
  // Stored as text and read back with base::Val.
  store.write(group_ini, section, "YearlyPaymentTotal", base::Format(v.yearly_total, "Fixed"));
}

std::vector<GroupMemberValues> read_group_members(ini::IniStore& store, const std::string& group_ini, int count) {
  std::vector<GroupMemberValues> members;
  for (int index = 1; index <= count; ++index) {
    const std::string section = member_section(index);
    const auto read = [&](std::string_view key) { return store.read(group_ini, section, key, ""); };
    // A member counts as saved when either its name or its yearly total is present; only when both
    // are empty is the index skipped, so the result can hold fewer entries than `count` and a
    // position in it is not the member's number.
    if (read("Name").empty() && read("YearlyPaymentTotal").empty()) continue;
    GroupMemberValues v;
    v.name = read("Name");
    v.partner_name = read("PartnerName");
    v.state = read("State");
    // The parsed double is truncated to an int.
    v.age = static_cast<int>(base::Val(read("Age")));
    v.preferred = read("PreferredHealth") == "True";
    v.couples = read("Couples") == "True";
    v.multi_life = read("MultiLife") == "True";
    v.small_business = read("SmallBusiness") == "True";
    v.shared_plan = read("SharedPlan") == "True";
    v.plans = static_cast<int>(base::Val(read("PlansProposed")));
    v.yearly_total = base::Val(read("YearlyPaymentTotal"));
    members.push_back(std::move(v));
  }
  return members;
}

double after_tax_cost(double total, bool corp_tax_bracket_type, double corp_tax_bracket) {
  // The bracket is a percent: a total of 1000 at 21 gives 1000 × 0.79 = 790.00, rounded to the
  // cent; with the flag off the total is returned unrounded.
  return corp_tax_bracket_type ? base::Round(2, total * (1.0 - corp_tax_bracket / 100.0)) : total;
}

OlderGroupTotals older_group_totals(const std::vector<GroupMemberValues>& members, bool corp_tax_bracket_type,
                                    double corp_tax_bracket) {
  OlderGroupTotals totals;
  // The yearly totals are summed first and rounded once: 350.70 and 1146.90 give 1497.60, and the
  // after-tax figure is taken from that rounded sum.
  for (const auto& m : members) totals.total += m.yearly_total;
  totals.total = base::Round(2, totals.total);
  totals.after_tax = after_tax_cost(totals.total, corp_tax_bracket_type, corp_tax_bracket);
  return totals;
}

// Both figures are written in "Fixed" format under the same section, replacing any earlier group's
// values.
void write_older_group_totals(ini::IniStore& store, const std::string& ltc_cfg, const OlderGroupTotals& totals) {
  store.write(ltc_cfg, "Totals For Group", "Total Premium", base::Format(totals.total, "Fixed"));
  store.write(ltc_cfg, "Totals For Group", "Total After Tax Cost", base::Format(totals.after_tax, "Fixed"));
}

}  // namespace ltc::multiclient
