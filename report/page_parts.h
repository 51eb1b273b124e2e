// Pieces every proposal page shares: the header and title block at the top
// of a page section, the divider line, the footnotes and the modal premium
// block.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/client.h"
#include "model/premium_results.h"
#include "report/plan_overview.h"
#include "report/proposal.h"

namespace ltc::report {

// The proposal header (PrintHeader) at the top of the page, then the page
// title in bold capitals and an optional subtitle line, centred on the
// content width; the pen ends at the left margin below them.
// (PrintPageHeaderAndTitle)
void print_page_header_and_title(ProposalPass& pass, std::string_view title, std::string_view subtitle = {});

// True in the states whose policy forms call the policy a contract: their
// pages say "Contract Year", "Contract Period", "Contract Paid Up".
bool uses_contract_wording(std::string_view state);

// A thin rule across the content width at the pen. (PrintPageDividerLine)
void print_page_divider_line(ProposalPass& pass);

// The notes a summary or comparison page prints below its figures. A page
// names the notes that concern it; each prints only when the case has the
// feature it explains.
enum class Footnote : std::uint8_t {
  preferred_health = 1 << 0,  // preferred health discount selected (with the couples note for couples)
  maximum_discount = 1 << 1,  // more than one discount combined: the 35% cap
  multi_life = 1 << 2,        // multi-life discount of a multi-client case
  small_business = 1 << 3,    // multi-life discount of an individual case
  rounding = 1 << 4,          // premiums per $10 of daily or monthly benefit
  north_carolina = 1 << 5,    // the illustrative-purposes statement of "NC"
};

class FootnoteSet {
 public:
  constexpr FootnoteSet() = default;
  constexpr FootnoteSet(Footnote note) : bits_(static_cast<std::uint8_t>(note)) {}  // NOLINT: a single note is a set
  constexpr FootnoteSet operator|(FootnoteSet other) const { return FootnoteSet(bits_ | other.bits_); }
  constexpr FootnoteSet operator&(FootnoteSet other) const { return FootnoteSet(bits_ & other.bits_); }
  constexpr bool has(Footnote note) const { return (bits_ & static_cast<std::uint8_t>(note)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const FootnoteSet&) const = default;

 private:
  constexpr explicit FootnoteSet(unsigned bits) : bits_(static_cast<std::uint8_t>(bits)) {}
  std::uint8_t bits_ = 0;
};

constexpr FootnoteSet operator|(Footnote a, Footnote b) { return FootnoteSet(a) | FootnoteSet(b); }

constexpr FootnoteSet kAllFootnotes = Footnote::preferred_health | Footnote::maximum_discount | Footnote::multi_life |
                                      Footnote::small_business | Footnote::rounding | Footnote::north_carolina;

// Whose features the notes explain: the insured of the pass, or both
// insureds of a joint plan (the combined summary).
enum class FootnoteScope { insured, both_insureds };

// The notes that apply, limited to `wanted`, as the texts to print in order.
// Pure: the tests and the pages share it.
std::vector<std::string> footnote_texts(const InsuredPass& pass, FootnoteSet wanted = kAllFootnotes,
                                        FootnoteScope scope = FootnoteScope::insured);

// Prints footnote_texts(pass, wanted, scope) at the pen, 8 pt,
// left-aligned, one paragraph each; the pen ends at the left margin below
// them. Nothing is printed when no note applies. (PrintSummaryPageFootnotes)
void print_footnotes(ProposalPass& pass, FootnoteSet wanted = kAllFootnotes,
                     FootnoteScope scope = FootnoteScope::insured);
// Prints `notes` as print_footnotes does (the footnotes a page's content
// holds).
void draw_footnotes(ProposalPass& pass, const std::vector<std::string>& notes);

// A picture file from the application folder stretched into the rectangle
// (twips). A missing file is reported as a warning naming it and the folder,
// and the page goes on without it. True when the picture was placed.
bool draw_app_picture(ProposalPass& pass, std::string_view file, int x, int y, int width, int height);

// A bold section heading at the left margin, with a little space above.
void print_section_heading(ProposalPass& pass, std::string_view text);

// The premium of each payment mode for one insured, the chosen mode named
// below the table. (ShowPremiums)
void print_modal_premiums(ProposalPass& pass, const model::Insured& insured, const model::PremiumResults& premiums);

// One insured's premiums as the modal tables show them: dollars after
// discounts, Annual, Semi-Annual, Quarterly, Monthly.
struct PremiumColumn {
  std::string heading;  // the insured's name
  std::array<double, 4> premiums{};
};

// The column of `insured` priced with `results`.
PremiumColumn premium_column(std::string heading, const model::Insured& insured, const model::PremiumResults& results);

// The premium of the insured's chosen mode after discounts (the annual one
// when the mode is unknown), dollars.
double chosen_mode_premium(const model::Insured& insured, const model::PremiumResults& results);

// The payment modes down the side and one column per insured, with a total
// column when there are two. (ShowModalPayments)
void print_modal_payments(ProposalPass& pass, const std::vector<PremiumColumn>& columns);
// The same table as formatted texts, and its drawing.
ModalPremiumsContent modal_premiums_content(const std::vector<PremiumColumn>& columns);
void draw_modal_premiums(ProposalPass& pass, const ModalPremiumsContent& content);

// The insured's payment mode as the summaries name it ("Annual" when none
// was chosen), and the line naming it below the modal table.
std::string selected_mode_name(const model::Insured& insured);
void draw_selected_mode(ProposalPass& pass, const std::string& mode);

}  // namespace ltc::report
