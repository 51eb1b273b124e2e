#include "report/proposal_pages.h"

#include "report/page_parts.h"

namespace ltc::report {

void PrintBIO(ProposalPass& pass) { print_page_header_and_title(pass, "BENEFIT INCREASE COMPARISON"); }

}  // namespace ltc::report
