/*
 * Builds the engine's version string and picks the text a person gets when they start the engine
 * by hand. run_request's caller can check first_use_text before any run: a lone help or version
 * flag returns text to print, and anything else returns nullopt so a normal run goes ahead.
 * engine_version is also what a host run records as its engine version in startup.
 */
#include "shell/usage.h"

namespace ltc::shell {
namespace {

// The exit statuses listed here match run_request: 0 after the answer is saved, 2 when the
// stand-alone folder is read-only or the answer could not be written.
constexpr std::string_view kUsage =
    "Usage: ostrel -CODE <case folder>\n"
    "       ostrel\n"
    "       ostrel -h | --help | --version\n"
    "\n"
    "Runs one request of a host quoting program: the case is the relay.ini the host\n"
    "wrote into <case folder>; the answer (relay.upd, relay.out, LTC_CFG.ini, pages)\n"
    "is left in the same folder. A folder with blanks is passed as one argument.\n"
    "Without arguments the engine runs stand-alone on the relay.ini of its own\n"
    "folder and shows its messages on standard error.\n"
    "\n"
    "Command codes (exact, case-sensitive):\n"
    "  CALCLTC, GROUPCALC   premiums of the policy tab (answer in relay.upd)\n"
    "  CALCSCENARIO         premiums of the comparison scenarios A and B\n"
    "  I, Illustration      the illustration: page1.emf, page2.emf, ... and a PDF\n"
    "  P                    Product Features\n"
    "  A                    Average Nursing Home Cost of Care\n"
    "  SUGGESTPRODUCT, USESUGGEST, USEA, USEB, CLIENTIMPORT, TRANSFERTOPARTNER,\n"
    "  TRANSFERSCENARIOA, TRANSFERSCENARIOB, TRANSFERADDRESS, TRANSFERTOESUB,\n"
    "  PLANB, PLANC\n"
    "An unknown code runs an illustration preview. A line without a leading hyphen\n"
    "takes the code from the relay key FCOL.LTCDisplayMode (which also carries the\n"
    "codes with blanks: \"Product Features\", ...).\n"
    "\n"
    "Settings (environment):\n"
    "  OSTREL_APP_DIR           the application folder (default: the executable's)\n"
    "  OSTREL_SYSTEM_DIR        folder of Rodurudi.ini (default: /etc/ostrel)\n"
    "  OSTREL_COMMON_FILES_DIR  folder of the shared ALDR.ini\n"
    "                           (default: /usr/local/share/Aldermoor Assurance)\n"
    "  OSTREL_CLIENT_FILE       the client file CLIENTIMPORT reads; a relative path\n"
    "                           is taken from the application folder (default:\n"
    "                           pellow.dat in OSTREL_COMMON_FILES_DIR)\n"
    "  OSTREL_TODAY             today's date, yyyy-mm-dd or m/d/yyyy (default: the\n"
    "                           machine's date)\n"
    "  OSTREL_DOCUMENT_COPY     a file that receives a copy of each proposal's drawn\n"
    "                           pages, for the benchmarks (default: none)\n"
    "  OSTREL_PROPOSAL_TEXT     a file that receives what each proposal's pages\n"
    "                           say, as plain text (default: none)\n"
    "\n"
    "Exit status: 0 when the answer was written (the outcome of the case is in it),\n"
    "2 when it could not be written or a setting is invalid (reason on standard\n"
    "error).\n";

}  // namespace

std::string engine_version() {
  // With a revision of 0 or below, the string stops at major.minor and carries no " Beta" suffix.
  std::string v = std::to_string(OSTREL_VERSION_MAJOR) + "." + std::to_string(OSTREL_VERSION_MINOR);
  if (OSTREL_VERSION_REVISION > 0) v += "." + std::to_string(OSTREL_VERSION_REVISION) + " Beta";
  return v;
}

std::optional<std::string> first_use_text(const std::vector<std::string>& args) {
  // Any count other than exactly one gives nullopt. That includes no arguments (a stand-alone run)
  // and "-h" followed by a case folder, so either of those goes on to a normal run.
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") return std::string(kUsage);
  if (args[0] == "--version") return "ostrel " + engine_version() + "\n";
  return std::nullopt;
}

}  // namespace ltc::shell
