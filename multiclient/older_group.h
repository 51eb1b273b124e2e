// The older group flow, stand-alone: the host program runs the engine once
// per member ("Group.Index" of "Group.Count"). Each run keeps its member's
// values in group.ini and its pages as the member document "group" & index;
// the last run adds the group pages, joins the member documents and
// delivers one document.
#pragma once

#include <string>
#include <vector>

#include "ini/ini_store.h"

namespace ltc::multiclient {

// One member's row of the older group summary.
struct GroupMemberValues {
  std::string name;
  std::string partner_name;
  std::string state;
  int age = 0;
  bool preferred = false;
  bool couples = false;
  bool multi_life = false;
  bool small_business = false;
  bool shared_plan = false;  // discounts are in the rates
  int plans = 1;             // plans proposed: 2 with a partner on a plan of its own
  double yearly_total = 0;   // yearly cost of the member (and partner)
};

// "group" & index in `folder` (ending in "/").
std::string member_document_path(const std::string& folder, int index);

// A new group starts (index 1): the member documents "group1", "group2", ...
// that an earlier group left in `folder` go, so that no other client's pages
// can be joined to this proposal. Other files stay.
void delete_member_documents(const std::string& folder);

// saveGroupMemberToIni: section "Member" & index of group.ini.
void save_group_member(ini::IniStore& store, const std::string& group_ini, int index, const GroupMemberValues& v);
// The members 1 to count saved so far, in order; a member not saved is left out.
std::vector<GroupMemberValues> read_group_members(ini::IniStore& store, const std::string& group_ini, int count);

struct OlderGroupTotals {
  double total = 0;
  double after_tax = 0;
};

// `total` less the C-corporation bracket (percent) when
// `corp_tax_bracket_type`, to the cent; else `total`.
double after_tax_cost(double total, bool corp_tax_bracket_type, double corp_tax_bracket);

// The sums of the members' yearly costs; after tax with the C-corporation
// bracket (percent) when `corp_tax_bracket_type`, else the same total.
OlderGroupTotals older_group_totals(const std::vector<GroupMemberValues>& members, bool corp_tax_bracket_type,
                                    double corp_tax_bracket);

// LTC_CFG.ini, section "Totals For Group": "Total Premium", "Total After Tax Cost".
void write_older_group_totals(ini::IniStore& store, const std::string& ltc_cfg, const OlderGroupTotals& totals);

}  // namespace ltc::multiclient
