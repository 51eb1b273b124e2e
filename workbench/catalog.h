// The states, plans and option lists the page offers, read from the shipped
// state-plan database through the engine's own plan-table code, read-only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ltc::workbench {

// One choice of a drop-down: what the relay receives and what the page shows.
struct Choice {
  std::string value;
  std::string label;
};

struct PlanChoices {
  std::string product;  // "LTC.Product" text, UTF-8
  std::string plan_code;
  std::vector<Choice> benefit_periods;
  std::vector<Choice> elimination_periods;
  std::vector<Choice> inflation;
  std::vector<Choice> home_care;
  // Daily amounts for "Select" plans (steps of 5), monthly ones otherwise
  // (steps of 100); the bounds span every age range of the plan.
  bool monthly_maximum = false;
  std::int32_t benefit_max_low = 0;
  std::int32_t benefit_max_high = 0;
};

struct StateChoices {
  std::string code;
  std::string name;
  std::vector<PlanChoices> plans;
};

struct Catalog {
  std::vector<StateChoices> states;
  std::string failure;  // why nothing could be read, or empty
};

// The plans the company of `agent_code` offers, grouped by state in the
// database's order. Opens the database of `app_folder` for this call only.
Catalog read_catalog(const std::string& app_folder, std::string_view agent_code);

std::string catalog_json(const Catalog& catalog);

}  // namespace ltc::workbench
