#include "calc/modal.h"

#include <array>

#include "base/rounding.h"
#include "base/vb_format.h"

namespace ltc::calc {
namespace {

using base::Round;

constexpr std::string_view kMoney = "$##,###,##0.00";
constexpr std::array<float, 3> kModalFactors = {kSemiAnnualFactor, kQuarterlyFactor, kMonthlyFactor};
constexpr std::array<double, 4> kPaymentsPerYear = {1, 2, 4, 12};

// The host shows these figures exactly as their two-decimal text, so each
// value goes through "Fixed" and is read back; that text rounds half away
// from zero, which Round (with its bias) would not always match.
float fixed_single(float value) { return base::fixed_value_single(value); }
double fixed_double(double value) { return base::fixed_value(value); }

// A single-precision figure as the decimal its text shows.
double as_shown(float value) { return base::shown_value_single(value); }

// Net of discount, to cents by way of three places.
double net_of(double amount) { return fixed_double(Round(2, Round(3, amount))); }

// The money texts of one premium table. A figure's text depends on its
// value alone, so a figure equal to one already in the table (a net without
// discount, the annual net annualized) copies that text instead of
// formatting it again.
class MoneyTable {
 public:
  explicit MoneyTable(std::string& text) : text_(text) {}

  void append_line(std::string_view label, const std::array<double, 4>& amounts) {
    text_ += label;
    for (const double a : amounts) {
      text_ += '\t';
      append_figure(a);
    }
    text_ += '\r';
  }

 private:
  struct Shown {
    double amount = 0;
    std::size_t at = 0, size = 0;
  };

  void append_figure(double amount) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (shown_[i].amount == amount) {
        text_.append(text_, shown_[i].at, shown_[i].size);
        return;
      }
    }
    // Read once: the format is a literal and the object immutable.
    static const base::NumberFormat money(kMoney);
    const std::size_t at = text_.size();
    base::append_format(text_, amount, money);
    if (count_ < shown_.size()) shown_[count_++] = {amount, at, text_.size() - at};
  }

  std::string& text_;
  std::array<Shown, 16> shown_{};
  std::size_t count_ = 0;
};

// Gross figures from the annual premium; modal products formed in double
// from the widened factors and kept in single precision like the record.
std::array<float, 4> gross_modal(float annual) {
  std::array<float, 4> gross{annual, 0, 0, 0};
  for (std::size_t m = 0; m < kModalFactors.size(); ++m) {
    gross[m + 1] =
        fixed_single(static_cast<float>(static_cast<double>(annual) * static_cast<double>(kModalFactors[m])));
  }
  return gross;
}

// Nets are computed only when a discount is chosen; otherwise they are the
// gross figures (the net arithmetic rounds differently and could differ from
// the gross by a cent with nothing taken off).
bool discount_chosen(const model::Insured& client, const model::Discounts& discounts) {
  return client.preferred_discount || client.spouse_preferred_discount || client.couples_discount ||
         discounts.multi_life != 0;
}

PremiumSections sections_of(std::string prefix, const std::array<float, 4>& gross, bool discounted,
                            double annual_discount) {
  PremiumSections s;
  s.prefix = std::move(prefix);
  ModalAmounts& a = s.amounts;
  for (std::size_t m = 0; m < 4; ++m) a.gross[m] = as_shown(gross[m]);

  if (discounted) {
    a.net[0] = net_of(static_cast<double>(gross[0]) - annual_discount);
    for (std::size_t m = 0; m < kModalFactors.size(); ++m) {
      a.net[m + 1] = net_of(a.net[0] * static_cast<double>(kModalFactors[m]));
    }
  } else {
    a.net = a.gross;
  }
  // Both sides are already whole cents; the rounding only clears binary
  // noise from the difference.
  for (std::size_t m = 0; m < 4; ++m) a.discount[m] = Round(2, a.gross[m] - a.net[m]);
  return s;
}

float modal_premium(const model::PremiumResults& results, std::string_view mode) {
  if (mode == "Semi-Annual") return results.semi_annual_premium;
  if (mode == "Quarterly") return results.quarterly_premium;
  if (mode == "Monthly") return results.monthly_premium;
  return results.annual_premium;
}

}  // namespace

PremiumSections SaveCalcVals(const model::Insured& client, model::PremiumResults& results, std::int16_t row_count,
                             double preferred_total) {
  results.discounts.pref_health_total =
      results.annual_premium == 0 ? 0.0f : static_cast<float>(Round(2, preferred_total / results.annual_premium));
  results.annual_premium = fixed_single(results.annual_premium);
  const std::array<float, 4> gross = gross_modal(results.annual_premium);
  results.semi_annual_premium = gross[1];
  results.quarterly_premium = gross[2];
  results.monthly_premium = gross[3];
  const std::string& mode = client.payment_mode;
  if (mode == "Annual" || mode == "Semi-Annual" || mode == "Quarterly" || mode == "Monthly") {
    results.modal_total_premium = fixed_single(modal_premium(results, mode));
  }
  return sections_of(row_count == 2 ? "Spouse " : "Client ", gross, discount_chosen(client, results.discounts),
                     static_cast<double>(results.total_annual_discount));
}

PremiumSections SaveSharedSpouseCalcVals(const model::Insured& client, const model::Discounts& discounts,
                                         const InsuredPremium& spouse) {
  const float annual = fixed_single(static_cast<float>(spouse.premium));
  const double discount = Round(2, spouse.couples + spouse.preferred) + spouse.multi_life;
  return sections_of("Spouse ", gross_modal(annual), discount_chosen(client, discounts), discount);
}

void append_preview_table(std::string& text, const ModalAmounts& amounts) {
  std::array<double, 4> annualized{};
  for (std::size_t m = 0; m < 4; ++m) annualized[m] = amounts.net[m] * kPaymentsPerYear[m];
  MoneyTable table(text);
  table.append_line("Total Premium", amounts.gross);
  table.append_line("Discounts", amounts.discount);
  table.append_line("Total Net Prem", amounts.net);
  table.append_line("Annualized Prem", annualized);
}

ModalAmounts modal_amounts(const model::Insured& client, const model::PremiumResults& results) {
  return sections_of({}, gross_modal(results.annual_premium), discount_chosen(client, results.discounts),
                     static_cast<double>(results.total_annual_discount))
      .amounts;
}

float yearly_payment_total(const model::Insured& client, const model::PremiumResults& results) {
  double total = results.annual_premium;
  if (client.payment_mode == "Semi-Annual") {
    total = static_cast<double>(results.semi_annual_premium) * 2;
  } else if (client.payment_mode == "Quarterly") {
    total = static_cast<double>(results.quarterly_premium) * 4;
  } else if (client.payment_mode == "Monthly") {
    total = static_cast<double>(results.monthly_premium) * 12;
  }
  // The money text of a two-place value reads back as that value.
  return static_cast<float>(Round(2, total));
}

}  // namespace ltc::calc
