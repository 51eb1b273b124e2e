// Pieces every proposal page shares: the header and title block at the top
// of a page section, the divider line, the footnotes.
#pragma once

#include <string_view>

#include "report/proposal.h"

namespace ltc::report {

// The proposal header (PrintHeader) at the top of the page, then the page
// title in bold capitals and an optional subtitle line, centred on the
// content width; the pen ends at the left margin below them.
// (PrintPageHeaderAndTitle)
void print_page_header_and_title(ProposalPass& pass, std::string_view title, std::string_view subtitle = {});

// A thin rule across the content width at the pen. (PrintPageDividerLine)
void print_page_divider_line(ProposalPass& pass);

}  // namespace ltc::report
