#include "calc/premium_writer.h"

#include <array>
#include <initializer_list>
#include <string>

#include "base/vb_runtime.h"

namespace ltc::calc {
namespace {

constexpr std::array<std::string_view, 4> kModes = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};

// Each figure is formatted once and the same text written to every file of
// `paths`, each file's keys in section order.
void write_sections(ini::IniStore& store, std::initializer_list<std::string_view> paths, const PremiumSections& s) {
  // One section name and one key, rebuilt in place for each figure.
  std::string section;
  std::string key;
  const auto write_section = [&](std::string_view name, std::string_view key_prefix, std::string_view key_suffix,
                                 const std::array<double, 4>& amounts) {
    section.assign(s.prefix).append(name);
    for (std::size_t m = 0; m < kModes.size(); ++m) {
      key.assign(key_prefix).append(kModes[m]).append(key_suffix);
      const std::string text = base::CStr(amounts[m]);
      for (const std::string_view path : paths) store.write(path, section, key, text);
    }
  };
  write_section("Gross Premiums", "", " Premium", s.amounts.gross);
  write_section("Net Premiums", "Net ", " Premium", s.amounts.net);
  write_section("Discounts", "", " Discount", s.amounts.discount);
}

}  // namespace

void write_premium_sections(ini::IniStore& store, std::string_view path, const PremiumSections& s) {
  write_sections(store, {path}, s);
}

void SavePremiumSections(ini::IniStore& store, std::string_view relay_out_path, std::string_view ltc_cfg_path,
                         const CaseOutcome& outcome) {
  if (outcome.rows <= 0) return;
  for (const PremiumSections* s : {&outcome.sections, outcome.spouse_sections ? &*outcome.spouse_sections : nullptr}) {
    if (s != nullptr) write_sections(store, {ltc_cfg_path, relay_out_path}, *s);
  }
}

PremiumResult premium_step(CalcContext& ctx, ini::IniStore& store, std::string_view relay_out_path,
                           std::string_view ltc_cfg_path, const model::Insured& client, model::PlanInfo& plan,
                           std::int16_t insured) {
  PremiumResult result = CalcPremiumVT(ctx, client, plan, insured, true, insured);
  SavePremiumSections(store, relay_out_path, ltc_cfg_path, result.outcome);
  return result;
}

}  // namespace ltc::calc
