/*
 * Tests the quote transfer to the electronic application, and the step around it, against real
 * folders. Each test builds a case folder and a cases folder under the temporary folder and writes
 * or copies relay.ini and relay.upd into the case folder. It then runs transfer_quote,
 * transfer_to_eapp or OutputEsubErrors through a TestReporter and checks the returned path, the
 * reported messages and the XML file read back with pugixml. Transfer holds the request, store and
 * reporter that one run shares, and Step wraps them into an EsubCase that counts update writes.
 * One test also reads the saved file with a stricter external parser.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "base/cp1252.h"
#include "base/files.h"
#include "eapp/esub_step.h"
#include "eapp/xml_transfer.h"
#include "testsupport/messages_fixture.h"

namespace ltc::eapp {
namespace {

namespace fs = std::filesystem;
using Elements = std::vector<std::pair<std::string, std::string>>;

// 13 December 2026, 07:27:45 local time.
const base::DateTime kMoment = std::chrono::local_days{std::chrono::year{2026} / 12 / 13} + std::chrono::hours{7} +
                               std::chrono::minutes{27} + std::chrono::seconds{45};

// A case folder and a cases folder of their own under the temporary folder.
class CaseFolders {
 public:
  // mkdtemp fills in the six X's in place and creates the folder, so each CaseFolders has a root
  // of its own and tests do not share files.
  CaseFolders() {
    std::string tmpl = (fs::temp_directory_path() / "eapp_test_XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    fs::create_directories(root_ / "case");
    fs::create_directories(root_ / "cases");
  }
  // Removes the whole tree, every saved XML file included, so nothing outlives one test or one
  // loop iteration.
  ~CaseFolders() { fs::remove_all(root_); }
  // case_dir ends with a slash because the transfer joins file names straight onto relay_path;
  // cases_dir has none, so expected paths add the '/' themselves.
  std::string case_dir() const { return (root_ / "case").string() + "/"; }
  std::string cases_dir() const { return (root_ / "cases").string(); }
  // Binary mode keeps the CRLF line ends and control bytes exactly as given, as the host would
  // write them.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / "case" / name, std::ios::binary) << bytes;
  }
  // A golden case's input and its answer as the case folder holds them.
  void copy_golden(const std::string& name, const std::string& variant) const {
    // Copies the golden relay.ini and, from expected/<variant>, its relay.upd and relay.out;
    // copy_file throws if any of them is absent.
    const std::string dir = std::string(OSTREL_CASES_DIR) + "/" + name + "/";
    fs::copy_file(dir + "relay.ini", root_ / "case" / "relay.ini");
    for (const char* file : {"relay.upd", "relay.out"}) {
      fs::copy_file(dir + "expected/" + variant + "/" + file, root_ / "case" / file);
    }
  }
  // Sorted so comparisons do not depend on directory order; a symbolic link counts as an entry
  // like a file.
  std::vector<std::string> saved_files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "cases")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path root_;
};

// One transfer_quote run stamped with kMoment, so file names end in a fixed time stamp. Tests
// change request fields before run() and may call run() more than once on the same store and
// reporter.
struct Transfer {
  explicit Transfer(const CaseFolders& folders) {
    request.relay_path = folders.case_dir();
    request.cases_folder = folders.cases_dir();
    request.client_name = "Margaret Ellison";
    request.state_name = "Texas";
    request.product_name = "Tamsin Select";
    request.now = kMoment;
  }
  std::string run() { return transfer_quote(messages.reporter, store, request); }
  testsupport::TestReporter messages;
  ini::FileIniStore store;
  TransferRequest request;
};

// Name and text of each direct child in document order, so tests check order as well as content; a
// null parent gives an empty list.
Elements children(const pugi::xml_node& parent) {
  Elements out;
  for (const auto& child : parent.children()) out.emplace_back(child.name(), child.text().get());
  return out;
}

// A load failure is reported, but the test goes on with empty lists, so the later comparisons show
// what is missing.
struct Document {
  explicit Document(const std::string& path) {
    const auto result = doc.load_file(path.c_str());
    EXPECT_TRUE(result) << path << ": " << result.description();
    inputs = children(doc.child("LTC_Data").child("LTC_Input_Parameters"));
    outputs = children(doc.child("LTC_Data").child("LTC_Output_Values"));
  }
  pugi::xml_document doc;
  Elements inputs, outputs;
};

// Defaults the transfer appends after the copied keys when relay.ini lacks them; FCOL_LTCRider_ROP
// is absent here because the single golden relay already names it.
const Elements kSingleDefaults = {
    {"FCOL_LTCRider_ROP2", "None"},   {"LTC_RestBenefits", "N"},
    {"FCOL_RestBenefits2", "N"},      {"LTC_WaiverHC", "N"},
    {"FCOL_LTCWaiverHC2", "N"},       {"LTC_MonthlyBenefit", "N"},
    {"FCOL_LTCMonthlyBenefit2", "N"}, {"LTC_CouplesDiscount", "Y"},
    {"LTC_CouplesDiscount1", "2"},
};

// The path is the cases folder plus the @NM, @ST, @PRD and @TS parts, with the time stamp taken
// from kMoment as mmddyyyyhhmmss; an empty message list means the run reported nothing.
TEST(TransferQuote, SingleQuoteCarriesEveryInputAndThePremiums) {
  CaseFolders folders;
  folders.copy_golden("esub_single", "quote");
  Transfer transfer(folders);
  const std::string path = transfer.run();
  EXPECT_EQ(path, folders.cases_dir() + "/@NMMargaret Ellison@STTexas@PRDTamsin Select@TS12132026072745.xml");
  EXPECT_TRUE(transfer.messages.messages().empty());
  const auto bytes = base::read_file(path).value_or("");
  // Checks the saved layout (declaration, root and first part with two-space indents), not only
  // the parsed values.
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LTC_Data>\n  <LTC_Input_Parameters>\n"))
      << bytes.substr(0, 120);
  const Document doc(path);
  Elements inputs = {
      {"LTC_AgentCode", "LTC"},
      {"LTC_ProductState", "Texas"},
      {"LTC_Product", "Tamsin Select"},
      {"pol_ProductName", "Long Term Care"},
      {"Agent_Name",
       "Ren\xC3\xA9"
       "e Whitfield"},  // Windows-1252 0xE9 as UTF-8
      {"Agent_Addr1", "1200 Commerce Street"},
      {"Agent_City", "Dallas"},
      {"Insured_Name", "Margaret Ellison"},
      {"Insured_DateOfBirth", "04/12/1971"},
      {"Insured_Age", "55"},
      {"Insured_Addr1", "48 Oak Hollow Lane"},
      {"Insured_City", "Austin"},  // a matrix value: its first item
      {"Insured_Zip", "78701"},
      {"LTC_PreHealthDiscount", "N"},
      {"LTC_PartnerCoverage", "N"},
      {"LTC_BenefitMax", "150"},
      {"LTC_BenefitMultiplier", "1095 Days"},
      {"LTC_ElimPeriod", "90 Days"},
      {"LTC_InflationProtection", "Compound 5%"},
      {"LTC_HomeCare", "100%"},
      {"Policy_PaymentMode", "A"},
      {"LTC_PaymentOpt", "Pay Lifetime"},
      {"LTC_SurvOption", "None"},
      {"FCOL_LTCRider_ROP", "None"},
      {"LTC_SmallBusDiscount", "N"},
  };
  // Defaults always follow every key copied from relay.ini.
  inputs.insert(inputs.end(), kSingleDefaults.begin(), kSingleDefaults.end());
  EXPECT_EQ(doc.inputs, inputs);
  // The first seven come from relay.upd's Identifiers section; ANNL_PREM_AMT is appended from
  // relay.out's Client Net Premiums and formatted as currency.
  const Elements outputs = {
      {"FCOL_LTCPolicy_Premium", "$2,596.05"},
      {"LTC_Discount", "$0.00"},
      {"LTC_Subtotal", "$2,596.05"},
      {"LTC_TotalPremium", "$2,596.05"},
      {"FCOL_LTCPremium2", ""},
      {"FCOL_LTCDiscount2", ""},
      {"FCOL_LTCSubtotal2", ""},
      {"ANNL_PREM_AMT", "$2,596.05"},
  };
  EXPECT_EQ(doc.outputs, outputs);
}

TEST(TransferQuote, JointQuoteAddsThePartnersAnnualPremium) {
  CaseFolders folders;
  folders.copy_golden("esub_joint", "quote");
  Transfer transfer(folders);
  // joint_case makes the transfer also add SECDRY_ANNL_PREM_AMT from relay.out's Spouse Net
  // Premiums.
  transfer.request.joint_case = true;
  const Document doc(transfer.run());
  ASSERT_GE(doc.inputs.size(), 7u);
  // The relay names both riders and the couples discount: only these are added.
  const Elements defaults = {
      {"LTC_RestBenefits", "N"},     {"FCOL_RestBenefits2", "N"}, {"LTC_WaiverHC", "N"},
      {"FCOL_LTCWaiverHC2", "N"},    {"LTC_MonthlyBenefit", "N"}, {"FCOL_LTCMonthlyBenefit2", "N"},
      {"LTC_CouplesDiscount1", "2"},
  };
  // Only the tail is compared: the last seven inputs are the added defaults.
  EXPECT_EQ(Elements(doc.inputs.end() - 7, doc.inputs.end()), defaults);
  // The eighth from the end is the relay's own last key, so the defaults start right after it.
  EXPECT_EQ(doc.inputs[doc.inputs.size() - 8], (std::pair<std::string, std::string>{"FCOL_LTCRider_ROP2", "None"}));
  // These are read from relay.upd, not computed here, but they agree: 4,228.65 − 422.87 =
  // 3,805.78, and 3,805.78 + 4,440.15 = 8,245.93.
  const Elements outputs = {
      {"FCOL_LTCPolicy_Premium", "$4,228.65"}, {"LTC_Discount", "$422.87"},    {"LTC_Subtotal", "$3,805.78"},
      {"FCOL_LTCPremium2", "$4,440.15"},       {"FCOL_LTCDiscount2", "$0.00"}, {"FCOL_LTCSubtotal2", "$4,440.15"},
      {"LTC_TotalPremium", "$8,245.93"},       {"ANNL_PREM_AMT", "$3,805.78"}, {"SECDRY_ANNL_PREM_AMT", "$4,440.15"},
  };
  EXPECT_EQ(doc.outputs, outputs);
}

// Keys are copied only after the exact [Identifiers] line and up to US.PrintDetail=0, so the
// earlier section and After.Stop never appear. 9Bad.Key and Bad<Key make no XML name and are
// dropped, and the blank line is skipped.
TEST(TransferQuote, InputLinesAreReadAsTheHostWroteThem) {
  CaseFolders folders;
  folders.write("relay.ini",
                "[Other]\r\nBefore.Identifiers=no\r\n[Identifiers]\r\nLTC.PaymentOpt=pay-TO-65\r\n"
                "FCOL.PaymentOption2=PAY-TO-65\r\nLTC.Other=pay-to-65\r\n9Bad.Key=1\r\nBad<Key=2\r\n\r\n"
                "LTC.CouplesDiscount=N\r\nfcol.ltcrider.rop=Graded\r\nLTC.Matrix=first\xFBsecond\r\n"
                "US.PrintDetail=0\r\nAfter.Stop=no\r\n");
  // Copying stops at the [Engine] line, so Status=0 is not sent.
  folders.write("relay.upd", "[Identifiers]\r\nLTC.Subtotal=$1.00\r\n[Engine]\r\nStatus=0\r\n");
  Transfer transfer(folders);
  const Document doc(transfer.run());
  // Defaults are matched on the upper-cased name, so LTC.CouplesDiscount=N keeps the Y default
  // out, and the matrix value keeps only the text before its separator byte.
  const Elements inputs = {
      {"LTC_PaymentOpt", "Pay-To-65"}, {"FCOL_PaymentOption2", "Pay-To-65"},
      {"LTC_Other", "pay-to-65"},                                        // only the two payment options are normalised
      {"LTC_CouplesDiscount", "N"},    {"fcol_ltcrider_rop", "Graded"},  // occurrence ignores case
      {"LTC_Matrix", "first"},         {"FCOL_LTCRider_ROP2", "None"},
      {"LTC_RestBenefits", "N"},       {"FCOL_RestBenefits2", "N"},
      {"LTC_WaiverHC", "N"},           {"FCOL_LTCWaiverHC2", "N"},
      {"LTC_MonthlyBenefit", "N"},     {"FCOL_LTCMonthlyBenefit2", "N"},
      {"LTC_CouplesDiscount1", "2"},
  };
  EXPECT_EQ(doc.inputs, inputs);
  // Without relay.out, the net annual premium is formatted as $0.00; there is no SECDRY element
  // because the case is not joint.
  EXPECT_EQ(doc.outputs, (Elements{{"LTC_Subtotal", "$1.00"}, {"ANNL_PREM_AMT", "$0.00"}}));
}

// Reads the file with Python's XML parser (expat), which refuses what XML 1.0
// forbids, as the electronic-application program's reader may; each element
// under the root's two parts as "name=" and its text's UTF-8 bytes in hex.
// Empty when the parser refuses the file.
std::map<std::string, std::string> strict_read(const std::string& path, const std::string& scratch) {
  // The script and its output go in the case folder, which the CaseFolders destructor removes.
  const std::string script = scratch + "strict_read.py";
  const std::string out = scratch + "strict_read.txt";
  std::ofstream(script) << "import sys, xml.dom.minidom\n"
                           "doc = xml.dom.minidom.parse(sys.argv[1])\n"
                           "for part in doc.documentElement.childNodes:\n"
                           "    for e in part.childNodes:\n"
                           "        if e.nodeType != e.ELEMENT_NODE: continue\n"
                           "        text = ''.join(n.data for n in e.childNodes if n.nodeType == n.TEXT_NODE)\n"
                           "        print(e.tagName + '=' + text.encode('utf-8').hex())\n";
  // Paths are single-quoted for the shell, and stderr goes to the same file, so a parse error
  // shows in the failure message.
  const std::string command = "python3 '" + script + "' '" + path + "' > '" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = base::read_file(out).value_or("");
  EXPECT_EQ(status, 0) << output;
  std::map<std::string, std::string> elements;
  // A refused file gives an empty map, which the caller asserts against.
  if (status != 0) return elements;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    // The script hex-encodes each text, so values holding '=' or line ends still fit on one line;
    // element names hold no '=', so the first '=' splits name from value.
    if (eq != std::string::npos) elements[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return elements;
}

// Two lower-case hex digits per byte, matching the script's bytes.hex output; for example "$1"
// becomes 2431.
std::string hex_of(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Every byte value inside an input value and a result value: the file stays
// XML 1.0, the forbidden control bytes (NUL among them) are blanks and every
// other byte arrives as its character.
TEST(TransferQuote, EveryByteValueLeavesAFileStrictReadersAccept) {
  CaseFolders folders;
  std::string relay = "[Identifiers]\r\n";
  // One key per byte value, the byte wrapped between a and b, so each element text shows exactly
  // what that byte became.
  for (int b = 0; b < 256; ++b)
    relay += "Byte.B" + std::to_string(b) + "=a" + std::string(1, static_cast<char>(b)) + "b\r\n";
  relay += "US.PrintDetail=0\r\n";
  folders.write("relay.ini", relay);
  // Built with std::string so the embedded NUL is kept rather than ending the literal.
  folders.write("relay.upd", "[Identifiers]\r\nLTC.Subtotal=$1\x01.0" + std::string(1, '\0') + "0\x1F\r\n[Engine]\r\n");
  Transfer transfer(folders);
  const std::string path = transfer.run();
  ASSERT_FALSE(path.empty()) << (transfer.messages.messages().empty() ? "" : transfer.messages.messages().front());
  const auto elements = strict_read(path, folders.case_dir());
  ASSERT_FALSE(elements.empty());
  for (int b = 0; b < 256; ++b) {
    const std::string name = "Byte_B" + std::to_string(b);
    std::string want;
    if (b == '\n') {
      want = "a";  // the line ends there
    } else if (b == 0xFB) {
      want = "a";  // a matrix value: its first item
    } else if (b == '\r') {
      want = "a\nb";  // a reader takes a carriage return as a line end
    } else if (b < 0x20 && b != '\t') {
      want = "a b";
    } else {
      // Every remaining byte, 0x80 to 0xFF included, is taken as Windows-1252 and expected in its
      // UTF-8 form.
      want = "a" + base::cp1252_to_utf8(std::string(1, static_cast<char>(b))) + "b";
    }
    const auto it = elements.find(name);
    ASSERT_NE(it, elements.end()) << name;
    EXPECT_EQ(it->second, hex_of(want)) << name;
  }
  // \x01, the NUL and \x1F each become a blank, so "$1\x01.0" NUL "0\x1F" reads as "$1 .0 0 ".
  EXPECT_EQ(elements.at("LTC_Subtotal"), hex_of("$1 .0 0 "));
}

TEST(TransferQuote, FailedQuoteOfTheEAppProgramSendsItsMessages) {
  CaseFolders folders;
  folders.write("relay.ini", "[Identifiers]\r\nInsured.Name=Margaret Ellison\r\nUS.PrintDetail=0\r\n");
  struct Case {
    bool called_by_eapp;
    messages::Severity worst;
    std::string sent;  // empty: the premiums are sent
  };
  const Case cases[] = {
      // Status 4: relay.out leaves the warning out; severity 3 names where it arose.
      {true, messages::kUnexpected, "First line.|Second line.|Third. | Main | Sub Main"},
      {true, messages::kError, "First line.|Second line.|Third.|Careful."},
      {true, messages::kWarning, ""},
      {false, messages::kFatal, ""},
  };
  for (const auto& c : cases) {
    folders.write("relay.upd", "[Identifiers]\r\nLTC.Subtotal=$1.00\r\n");
    Transfer transfer(folders);
    transfer.request.called_by_eapp = c.called_by_eapp;
    // &c - cases is the case index, so the cases run 0 to 3 hours apart.
    transfer.request.now += std::chrono::hours{&c - cases};  // a file of its own
    auto& errors = transfer.messages.reporter.errors;
    // An informative message that is not sent, the case's severity with escaped line breaks, and a
    // padded warning that arrives trimmed: "First line.\\n\\nSecond line.\\nThird." becomes "First
    // line.|Second line.|Third.".
    errors.Add(messages::kInformative, "Not sent.", 0, "", "", "");
    errors.Add(c.worst, "First line.\\n\\nSecond line.\\nThird.", 9999, "Main", "Sub Main", "LTC.Age");
    errors.Add(messages::kWarning, "  Careful.  ", 0, "", "", "");
    const Document doc(transfer.run());
    const std::string label = std::to_string(messages::severity_number(c.worst)) + (c.called_by_eapp ? " e-app" : "");
    // When the premiums are sent, the outputs start with relay.upd's LTC_Subtotal instead of the
    // emptied premium list.
    if (c.sent.empty()) {
      EXPECT_EQ(doc.outputs.front().first, "LTC_Subtotal") << label;
      continue;
    }
    // All nine premium elements are empty, SECDRY included even though the case is not joint, and
    // the joined messages come last.
    const Elements outputs = {
        {"FCOL_LTCPolicy_Premium", ""}, {"LTC_Discount", ""},
        {"LTC_Subtotal", ""},           {"LTC_TotalPremium", ""},
        {"FCOL_LTCPremium2", ""},       {"FCOL_LTCDiscount2", ""},
        {"FCOL_LTCSubtotal2", ""},      {"ANNL_PREM_AMT", ""},
        {"SECDRY_ANNL_PREM_AMT", ""},   {"ESub_LTC_Error_Messages", c.sent},
    };
    EXPECT_EQ(doc.outputs, outputs) << label;
  }
}

TEST(TransferQuote, ClientNameNeverLeavesTheCasesFolder) {
  CaseFolders folders;
  folders.write("relay.ini", "[Identifiers]\r\nUS.PrintDetail=0\r\n");
  folders.write("relay.upd", "[Identifiers]\r\n");
  Transfer transfer(folders);
  transfer.request.client_name = "../../etc/pa\x01sswd\\x:y*?\"<>|\xE9";
  transfer.request.state_name = "New York";
  transfer.request.product_name = "Partnership Oriel Plus";
  const std::string path = transfer.run();
  const std::string name = "@NM__etc_pa_sswd_x_y______\xC3\xA9@STNew York@PRDOriel Plus@TS12132026072745.xml";
  EXPECT_EQ(path, folders.cases_dir() + "/" + name);
  // The cases folder holds exactly that one file.
  EXPECT_EQ(folders.saved_files(), std::vector<std::string>{name});
}

TEST(TransferQuote, TransfersInOneSecondTakeTheNextSecond) {
  CaseFolders folders;
  folders.write("relay.ini", "[Identifiers]\r\nUS.PrintDetail=0\r\n");
  folders.write("relay.upd", "[Identifiers]\r\n");
  // A link of the first name is never written through.
  const std::string target = folders.case_dir() + "target.txt";
  // An entry already holding the first second's name makes the no-replace rename fail with EEXIST,
  // so the first run takes the next second and the second run the one after.
  fs::create_symlink(target, folders.cases_dir() + "/@NMA@STTexas@PRDTamsin Select@TS12132026072745.xml");
  Transfer transfer(folders);
  transfer.request.client_name = "A";
  EXPECT_EQ(fs::path(transfer.run()).filename(), "@NMA@STTexas@PRDTamsin Select@TS12132026072746.xml");
  EXPECT_EQ(fs::path(transfer.run()).filename(), "@NMA@STTexas@PRDTamsin Select@TS12132026072747.xml");
  EXPECT_FALSE(fs::exists(target));
  // The link plus the two saved files.
  EXPECT_EQ(folders.saved_files().size(), 3u);
}

// Each failure answers an empty path, leaves no file and reports exactly one message with the 2||
// prefix. The two near-identical texts tell the relay.ini step from the relay.upd step.
TEST(TransferQuote, EachFailureIsAnErrorOfItsOwn) {
  struct Case {
    const char* what;
    bool relay_ini, relay_upd;
    std::string cases_folder;
    std::string message;
  };
  const Case cases[] = {
      {"no cases folder", true, true, "", "Could not obtain path for XML file to transfer quote to E-App system."},
      {"no relay.ini", false, true, "cases", "Error writing inputs to XML file to transfer for E-App system."},
      {"no relay.upd", true, false, "cases", "Error writing inputs to XML file for transfer to E-App system."},
      {"missing cases folder", true, true, "/no/such/folder",
       "Latest cases folder path, /no/such/folder, cannot be found on the user's local PC.  Cannot create XML file "
       "to transfer quote to E-App system."},
  };
  for (const auto& c : cases) {
    CaseFolders folders;
    if (c.relay_ini) folders.write("relay.ini", "[Identifiers]\r\nUS.PrintDetail=0\r\n");
    if (c.relay_upd) folders.write("relay.upd", "[Identifiers]\r\n");
    Transfer transfer(folders);
    // "cases" stands for the real cases folder; any other string is used as it is.
    transfer.request.cases_folder = c.cases_folder == "cases" ? folders.cases_dir() : c.cases_folder;
    EXPECT_EQ(transfer.run(), "") << c.what;
    EXPECT_EQ(transfer.messages.messages(), std::vector<std::string>{"2||" + c.message}) << c.what;
    EXPECT_TRUE(folders.saved_files().empty()) << c.what;
  }
}

// The request is copied into each EsubCase, so changes to transfer.request must come before
// esub(). write_updates only counts its calls, and attempted is bound by reference so the test
// sees what the step sets.
struct Step {
  explicit Step(const CaseFolders& folders) : transfer(folders) {}
  EsubCase esub() {
    return EsubCase{transfer.messages.reporter,    transfer.store, transfer.request, shared_plan, partner_name,
                    [this] { ++updates_written; }, attempted};
  }
  Transfer transfer;
  bool shared_plan = false;
  std::string partner_name = "Robert Ellison";
  int updates_written = 0;
  bool attempted = false;
};

// Every case writes updates once, marks the step attempted and clears esub_error before any check.
// A space-only client stops first, a partner name is needed only for a shared plan or a joint
// case, and a failed transfer adds its own error after transfer_quote's.
TEST(TransferStep, NameChecksAndOutcome) {
  const std::string no_client =
      "2||Transfer to electronic app software failed.  Please supply a full primary client name (first, middle "
      "initial, last).";
  const std::string no_partner =
      "2||Transfer to electronic app software failed.  Please supply a full spouse/partner name (first, middle "
      "initial, last).";
  const std::string created =
      "0||XML file for transfer to eApp software was created successfully.\\n(This is an informative MESSAGE and "
      "NOT an error.) ";
  const std::string failed = "2||Creation of valid XML file for transfer to eApp software failed.";
  struct Case {
    std::string client, partner;
    bool shared, joint, cases_folder;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"  ", "Robert", false, true, true, {no_client}},
      {"Margaret", " ", true, false, true, {no_partner}},
      {"Margaret", "", false, true, true, {no_partner}},
      {"Margaret", "", false, false, true, {created}},
      {"Margaret", "Robert", true, false, true, {created}},
      {"Margaret",
       "Robert",
       false,
       true,
       false,
       {"2||Could not obtain path for XML file to transfer quote to E-App system.", failed}},
  };
  for (const auto& c : cases) {
    CaseFolders folders;
    folders.write("relay.ini", "[Identifiers]\r\nUS.PrintDetail=0\r\n");
    folders.write("relay.upd", "[Identifiers]\r\n");
    Step step(folders);
    // Set as a TRANSFERTOESUB run carrying an earlier e-app error, which the step must clear.
    step.transfer.messages.reporter.flags.command = messages::Command::transfer_to_esub;
    step.transfer.messages.reporter.flags.esub_error = true;
    step.transfer.request.client_name = c.client;
    step.transfer.request.joint_case = c.joint;
    // An empty cases folder makes transfer_quote fail at its first check.
    if (!c.cases_folder) step.transfer.request.cases_folder.clear();
    step.shared_plan = c.shared;
    step.partner_name = c.partner;
    auto esub = step.esub();
    transfer_to_eapp(esub);
    EXPECT_EQ(step.transfer.messages.messages(), c.messages) << c.client << "/" << c.partner;
    EXPECT_EQ(step.updates_written, 1);
    EXPECT_TRUE(step.attempted);
    EXPECT_FALSE(step.transfer.messages.reporter.flags.esub_error);
  }
}

// The fatal message is already in the list, so shown[1] is the step's own error. An e-app caller
// whose transfer never ran still gets a file carrying both messages.
TEST(OutputEsubErrors, SaysWhyAndStillSendsTheMessages) {
  struct Case {
    bool attempted, called_by_eapp, esub_error;
    std::string message;
    bool file_sent;
  };
  const Case cases[] = {
      {true, true, true, "Quote invalid: Transfer to electronic app software and write of errors to XML file failed.",
       false},
      {true, true, false, "Quote succeeded but transfer to electronic app software failed.", false},
      {true, false, true, "Quote succeeded but transfer to electronic app software failed.", false},
      {false, false, false, "Transfer to electronic app software failed due to a problem obtaining the quote.", false},
      {false, true, false, "Transfer to electronic app software failed due to a problem obtaining the quote.", true},
  };
  for (const auto& c : cases) {
    CaseFolders folders;
    folders.write("relay.ini", "[Identifiers]\r\nInsured.Name=Margaret Ellison\r\nUS.PrintDetail=0\r\n");
    Step step(folders);
    step.attempted = c.attempted;
    step.transfer.request.called_by_eapp = c.called_by_eapp;
    auto& reporter = step.transfer.messages.reporter;
    reporter.flags.esub_error = c.esub_error;
    reporter.errors.Add(messages::kFatal, "Limited pay is not available for the state of Texas.", 9999, "", "",
                        "LTC.PaymentOpt");
    auto esub = step.esub();
    OutputEsubErrors(esub);
    const auto& shown = step.transfer.messages.messages();
    ASSERT_EQ(shown.size(), 2u) << c.message;
    EXPECT_EQ(shown[1], "2||" + c.message);
    EXPECT_EQ(step.updates_written, c.file_sent ? 1 : 0) << c.message;
    // esub_error keeps its given value after an attempt and is set when the step never ran.
    EXPECT_EQ(reporter.flags.esub_error, c.esub_error || !c.attempted) << c.message;
    const auto files = folders.saved_files();
    ASSERT_EQ(files.size(), c.file_sent ? 1u : 0u) << c.message;
    if (!c.file_sent) continue;
    // The last output joins the fatal message and the step's own error with '|'.
    const Document doc(folders.cases_dir() + "/" + files.front());
    EXPECT_EQ(doc.outputs.back(),
              (std::pair<std::string, std::string>{
                  "ESub_LTC_Error_Messages",
                  "Limited pay is not available for the state of Texas.|Transfer to electronic app software failed "
                  "due to a problem obtaining the quote."}));
  }
}

}  // namespace
}  // namespace ltc::eapp
