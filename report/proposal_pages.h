// The page routines of the proposal. Each prints its page(s) for the insured
// of the pass, starting at the top of a fresh page; the page list in
// proposal.cpp decides which run, in which order and under which conditions.
// The comparison pages draw the content proposal_build.h computed for them.
#pragma once

#include <string>
#include <string_view>

#include "report/proposal.h"

namespace ltc::report {

// --- summary pages (summary_pages.cpp) ---
void PrintIndivSummary(ProposalPass& pass, const PageContent& page);
// Drawn by overlay on the reserved page(s) once the document is numbered.
void PrintCombSummary(ProposalPass& pass, const PageContent& page);
// The cover (plan design) page, drawn by overlay on page 1.
void PrintPlanDesign(ProposalPass& pass);
void PrintDisclosurePage(ProposalPass& pass);
void PrintExclusion(ProposalPass& pass);
// The national-partnership point-of-sale form, drawn by overlay on the page
// the page list kept for it.
void PrintNatPartnershipPOS(ProposalPass& pass);

// --- inflation protection (bio_page.cpp) ---
void PrintBIO(ProposalPass& pass, const PageContent& page);

// --- option comparisons (option_pages.cpp) ---
void PrintBenOpts(ProposalPass& pass, const PageContent& page);
void PrintPlnOpts(ProposalPass& pass, const PageContent& page);
void PrintPaymentOptionsComparison(ProposalPass& pass, const PageContent& page);
void PrintNYPBasicPolicyCovPage(ProposalPass& pass, const PageContent& page);

// --- buying now (waiting_pages.cpp) ---
// The refusal functions give the reason a selected page cannot be printed
// for the insured's age or options (the page list logs it and skips the
// page), or an empty text when it can.
std::string cost_of_waiting_refusal(const InsuredPass& pass);
void PrintCostOfWaiting(ProposalPass& pass, const PageContent& page);
std::string reasons_to_buy_refusal(const InsuredPass& pass);
void NewPrintCOW2(ProposalPass& pass, const PageContent& page);
void PrintBreakEven(ProposalPass& pass, const PageContent& page);

// The headings the refusals are logged under.
constexpr std::string_view kCostOfWaitingRefusalHeading = "Cost Of Waiting Page requested but not printed:";
constexpr std::string_view kReasonsToBuyRefusalHeading = "Reasons to Buy LTC Now page requested but not printed:";

enum class WaitingPage { cost_of_waiting, reasons_to_buy };

// Why the page cannot be printed for an insured of `age` (named `who`,
// "Primary Client" or "Partner") under the payment and return-of-premium
// options and the plan's highest insurable age; empty when it can.
// Pay-to-65, the graded return of premium and 10-Pay past 65 have reasons
// of their own; otherwise the page needs the first later purchase age
// (1 year for the cost of waiting, 5 for reasons to buy) to be insurable.
std::string waiting_page_refusal(WaitingPage page, std::string_view who, int age, model::PaymentOption payment,
                                 model::ReturnOfPremium rop, int max_issue_age);

// Logs a refused page as an informative message: the heading, a line break,
// then the reason.
void report_page_refusal(const InsuredPass& pass, std::string_view heading, std::string_view reason);

}  // namespace ltc::report
