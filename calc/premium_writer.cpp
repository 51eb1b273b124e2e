#include "calc/premium_writer.h"

#include <array>
#include <initializer_list>
#include <string>

#include "base/vb_runtime.h"

namespace ltc::calc {
namespace {

// The sections after the insured's prefix and their keys, one per payment
// mode (annual, semi-annual, quarterly, monthly).
struct SectionLayout {
  std::string_view name;
  std::array<std::string_view, 4> keys;
  std::array<double, 4> ModalAmounts::*amounts;
};

constexpr std::array<SectionLayout, 3> kSections = {{
    {"Gross Premiums",
     {"Annual Premium", "Semi-Annual Premium", "Quarterly Premium", "Monthly Premium"},
     &ModalAmounts::gross},
    {"Net Premiums",
     {"Net Annual Premium", "Net Semi-Annual Premium", "Net Quarterly Premium", "Net Monthly Premium"},
     &ModalAmounts::net},
    {"Discounts",
     {"Annual Discount", "Semi-Annual Discount", "Quarterly Discount", "Monthly Discount"},
     &ModalAmounts::discount},
}};

// Each figure is formatted once and the same text written to every file of
// `paths`, each file's keys in section order.
void write_sections(ini::IniStore& store, std::initializer_list<std::string_view> paths, const PremiumSections& s) {
  std::string section;  // rebuilt in place for each section
  for (const SectionLayout& layout : kSections) {
    section.assign(s.prefix).append(layout.name);
    const std::array<double, 4>& amounts = s.amounts.*layout.amounts;
    for (std::size_t m = 0; m < amounts.size(); ++m) {
      const std::string text = base::CStr(amounts[m]);
      for (const std::string_view path : paths) store.write(path, section, layout.keys[m], text);
    }
  }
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
