#include "pass/premium_writer.h"

#include <array>
#include <initializer_list>
#include <string>

#include "base/vb_runtime.h"

namespace ltc::pass {
namespace {

// The sections after the insured's prefix and their keys, one per payment
// mode (annual, semi-annual, quarterly, monthly).
struct SectionLayout {
  std::string_view name;
  std::array<std::string_view, 4> keys;
  std::array<double, 4> calc::ModalAmounts::*amounts;
};

constexpr std::array<SectionLayout, 3> kSections = {{
    {"Gross Premiums",
     {"Annual Premium", "Semi-Annual Premium", "Quarterly Premium", "Monthly Premium"},
     &calc::ModalAmounts::gross},
    {"Net Premiums",
     {"Net Annual Premium", "Net Semi-Annual Premium", "Net Quarterly Premium", "Net Monthly Premium"},
     &calc::ModalAmounts::net},
    {"Discounts",
     {"Annual Discount", "Semi-Annual Discount", "Quarterly Discount", "Monthly Discount"},
     &calc::ModalAmounts::discount},
}};

static_assert(kSections[0].amounts == &calc::ModalAmounts::gross, "the gross premiums come first");

// Each figure is formatted once, one equal to the gross premium of its mode
// (a net premium without discount) taking that text, and the texts written
// to each file of `paths` in turn, its keys in section order: the store
// finds the file it wrote last quickest.
void write_sections(ini::IniStore& store, std::initializer_list<std::string_view> paths, const calc::PremiumSections& s) {
  constexpr std::size_t kModes = 4;
  std::array<std::array<base::CStrBuffer, kModes>, kSections.size()> buffers;
  std::array<std::array<std::string_view, kModes>, kSections.size()> texts;
  for (std::size_t l = 0; l < kSections.size(); ++l) {
    const std::array<double, kModes>& amounts = s.amounts.*kSections[l].amounts;
    for (std::size_t m = 0; m < kModes; ++m) {
      const bool as_gross = l > 0 && amounts[m] == s.amounts.gross[m];
      texts[l][m] = as_gross ? texts[0][m] : base::CStr(amounts[m], buffers[l][m]);
    }
  }
  std::string section;  // rebuilt in place for each section
  for (const std::string_view path : paths) {
    for (std::size_t l = 0; l < kSections.size(); ++l) {
      section.assign(s.prefix).append(kSections[l].name);
      for (std::size_t m = 0; m < kModes; ++m) store.write(path, section, kSections[l].keys[m], texts[l][m]);
    }
  }
}

}  // namespace

void write_premium_sections(ini::IniStore& store, std::string_view path, const calc::PremiumSections& s) {
  write_sections(store, {path}, s);
}

void SavePremiumSections(ini::IniStore& store, std::string_view relay_out_path, std::string_view ltc_cfg_path,
                         const calc::CaseOutcome& outcome) {
  if (outcome.rows <= 0) return;
  for (const calc::PremiumSections* s : {&outcome.sections, outcome.spouse_sections ? &*outcome.spouse_sections : nullptr}) {
    if (s != nullptr) write_sections(store, {ltc_cfg_path, relay_out_path}, *s);
  }
}

calc::PremiumResult premium_step(projection::PremiumContext& ctx, ini::IniStore& store, std::string_view relay_out_path,
                           std::string_view ltc_cfg_path, const model::Insured& client, model::PlanInfo& plan,
                           std::int16_t insured) {
  calc::PremiumResult result = projection::price_insured_of_case(ctx, client, plan, insured, true, insured);
  SavePremiumSections(store, relay_out_path, ltc_cfg_path, result.outcome);
  return result;
}

}  // namespace ltc::pass
