// The two documents an agent prints for the agent's own use, each on its own
// request and outside any proposal: the comparison of the insurer's products
// and the average nursing-home cost of care by state. Both are built on the
// proposal canvas with its margins and page numbers and delivered as the
// proposal is: page files and a PDF under the host, a preview stand-alone.
//
// Which products the comparison shows depends on the company the agent code
// sells for (company codes as the plan tables assign them):
//
//   company code                      columns
//   1 (KC, KCM: Missouri, Kansas)      Tamsin Select, Oriel Plus,
//                                      Oriel Partnership, Varden II
//   2, 4 (LA, LAM, OK, OKM)            Tarns Select Individual, Tamsin Select,
//                                      Oriel Plus
//   3 (NE, NEM: Nebraska)              Tamsin Select, Oriel Plus,
//                                      Oriel Partnership
//   5 (CW, CWM: Pennsylvania)          Tamsin Select, Oriel Plus,
//                                      Oriel Plus Limited Pay, Varden II
//   0, 7 and every other code          Tamsin Select, Oriel Plus,
//                                      Oriel Plus Limited Pay,
//                                      Oriel Partnership, Varden II
//
// Each column is a product a company's line-up holds; a product's shared
// (joint) version is a row of its column, not a column of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plans/database.h"
#include "report/report_context.h"

namespace ltc::report {

enum class RepresentativeDocument { product_features, average_cost_of_care };

constexpr std::string_view kProductFeaturesTitle = "Compare Product Features";
constexpr std::string_view kRepresentativeUseText = "For Represenative Use Only";
constexpr std::string_view kNotForPublicText = "Not For Public Distribution";

// The rows of the comparison, in order.
enum class Feature {
  benefit_basis,
  benefit_amounts,
  benefit_periods,
  elimination_periods,
  home_care,
  inflation_protection,
  issue_ages,
  premium_payment,
  shared_care,
  partnership,
  discounts,
  tax_status,
  count
};
constexpr std::size_t kFeatureCount = static_cast<std::size_t>(Feature::count);

// One product's column: its name and its text for each feature.
struct ProductFeatures {
  std::string_view name;
  std::array<std::string_view, kFeatureCount> values;
  std::string_view value(Feature f) const { return values[static_cast<std::size_t>(f)]; }
};

// The row heading of a feature.
std::string_view feature_heading(Feature feature);

// The products the agents of `company_code` compare, in column order (see the
// table above).
std::vector<const ProductFeatures*> compared_products(std::uint8_t company_code);

// One row of the cost-of-care table: the state (or the national average),
// the average daily cost and the annual cost rounded to whole hundreds.
struct CostOfCareRow {
  std::string state;
  double daily_cost = 0;
  double annual_average = 0;
};

// Every row of AvgNursingHomeCostofCare in `Index` order. Throws
// base::PlatformError when the query fails, base::VbError on a value that
// is not a number.
std::vector<CostOfCareRow> load_cost_of_care(plans::Database& db);

struct RepresentativeRequest {
  RepresentativeDocument document = RepresentativeDocument::product_features;
  // Chooses the product columns.
  std::uint8_t company_code = 0;
  // Printed under the titles of the product comparison.
  std::string company_name;
  // The state-plan database, read by the cost of care; may be null for the
  // product comparison.
  plans::Database* db = nullptr;
};

// Builds the document, numbers its pages ("Page n of total") and delivers it:
// under the host page1.emf .. pageN.emf and Illustration.pdf in the case
// folder, stand-alone the preview files (the PDF and a picture per page) and
// a message naming them. Sets ctx.page_count and ctx.files_written. Failures
// are reported through ctx.reporter with severity 3.
void PrintRepresentativeDocument(ReportContext& ctx, const RepresentativeRequest& request);

}  // namespace ltc::report
