// Computing the proposal's content: every figure, row and refusal of the
// pages, from the priced case, before anything is drawn. The scratch
// recalculations of the comparison pages are made here and nowhere in the
// page routines.
#pragma once

#include "report/proposal.h"
#include "report/proposal_content.h"

namespace ltc::report {

// The content of one selectable page for the insured of the pass. A page
// that compares later purchase ages carries its refusal instead of figures
// when it cannot be printed.
PageContent benefit_options_content(const InsuredPass& pass);
PageContent inflation_protection_content(const InsuredPass& pass);
PageContent plan_options_content(const InsuredPass& pass);
PageContent cost_of_waiting_content(const InsuredPass& pass);
PageContent reasons_to_buy_content(const InsuredPass& pass);
PageContent break_even_content(const InsuredPass& pass);
PageContent payment_options_content(const InsuredPass& pass);
PageContent ny_basic_coverage_content(const InsuredPass& pass);

// The individual summary: names, plan, premiums by mode, notes
// (summary_pages.cpp).
PageContent individual_summary_content(const InsuredPass& pass);
// The combined summary of the whole case, for the client's pass once every
// pass is priced (summary_pages.cpp).
PageContent combined_summary_content(const InsuredPass& pass);

// A page whose routine still reads the case itself: its kind and title.
PageContent titled_page(const InsuredPass& pass, PageKind kind, std::string title);

}  // namespace ltc::report
