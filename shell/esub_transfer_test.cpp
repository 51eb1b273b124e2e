// TRANSFERTOESUB from the command line to the XML file, in process: the
// golden single quote priced with the shipped database, the host's settings
// naming a cases folder, and a fixed clock.
#include "shell/esub_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

#include "base/files.h"
#include "ini/ini_store.h"

namespace ltc::shell {
namespace {

namespace fs = std::filesystem;
using Elements = std::vector<std::pair<std::string, std::string>>;

class NullSink final : public messages::MessageSink {
 public:
  void show(const std::string&, const std::string&, messages::Severity) override {}
};

struct Transferred {
  std::string relay_out;
  std::vector<std::string> files;  // in the cases folder, apart from the agent's marker
  std::vector<std::string> stray;  // XML files anywhere else under the test's folder
  Elements outputs;                // of the first file
};

using Keys = std::vector<std::pair<std::string, std::string>>;

// Runs -TRANSFERTOESUB on the golden single quote with `keys` set.
Transferred transfer(const Keys& keys) {
  // ctest runs each test in a process of its own, side by side.
  const fs::path root = fs::path(::testing::TempDir()) / ("esub_transfer_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const char* built = std::getenv("OSTREL_APP_DIR");
  EXPECT_TRUE(built) << "run through ctest";
  const fs::path app = root / "app", system = root / "system", host = root / "host", cases = root / "cases";
  const fs::path case_dir = cases / "Margaret";
  for (const auto& dir : {app, system, host, case_dir}) fs::create_directories(dir);
  fs::copy_file(fs::path(built) / "DB.sqlite", app / "DB.sqlite");
  base::write_file_atomic((system / "Rodurudi.ini").string(), "[Vantor6]\r\nAppPath=" + host.string() + "\r\n");
  base::write_file_atomic((host / "Vantor6.ini").string(), "[Path]\r\nCases=" + cases.string() + "\r\n");
  auto doc =
      ini::IniDocument::parse(base::read_file(std::string(OSTREL_CASES_DIR) + "/esub_single/relay.ini").value_or(""));
  for (const auto& [key, value] : keys) doc.set("Identifiers", key, value);
  base::write_file_atomic((case_dir / "relay.ini").string(), doc.serialize());

  ini::FileIniStore store;
  NullSink sink;
  Settings settings{app.string() + "/"};
  settings.system_settings_dir = system.string();
  settings.common_files_dir = (root / "common").string();
  // 13 December 2026, 07:27:45.
  const base::DateTime now = std::chrono::local_days{std::chrono::year{2026} / 12 / 13} + std::chrono::hours{7} +
                             std::chrono::minutes{27} + std::chrono::seconds{45};
  Platform platform{store, sink, settings, base::Date{std::chrono::year{2026} / 6 / 15}, [now] { return now; }};
  Run run{platform, {"-TRANSFERTOESUB", case_dir.string()}};
  EXPECT_EQ(run_request(run), 0);

  Transferred out;
  out.relay_out = base::read_file((case_dir / "relay.out").string()).value_or("");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    if (entry.path().parent_path() == cases) {
      out.files.push_back(entry.path().filename());
    } else {
      out.stray.push_back(entry.path().string());
    }
  }
  if (!out.files.empty()) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file((cases / out.files.front()).c_str()));
    for (const auto& e : xml.child("LTC_Data").child("LTC_Output_Values").children()) {
      out.outputs.emplace_back(e.name(), e.text().get());
    }
  }
  fs::remove_all(root);
  return out;
}

const std::string kFileName = "@NMMargaret Ellison@STTexas@PRDTamsin Select@TS12132026072745.xml";

TEST(TransferToESub, QuoteReachesTheCasesFolder) {
  const auto got = transfer({{"LTC.PaymentOpt", "Pay Lifetime"}});
  EXPECT_EQ(got.files, std::vector<std::string>{kFileName});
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
  EXPECT_EQ(got.outputs, outputs);
  EXPECT_NE(got.relay_out.find("[Engine]\r\nStatus=0\r\nMessage_1=Message\xFD\xFDXML file for transfer to eApp "
                               "software was created successfully.\\n(This is an informative MESSAGE and NOT an "
                               "error.) \r\n"),
            std::string::npos)
      << got.relay_out;
}

// The quote fails (Texas sells no limited pay): the e-app program still gets
// a file, with the messages instead of premiums, and the host sees why.
TEST(TransferToESub, FailedQuoteSendsItsMessages) {
  const auto got = transfer({{"LTC.PaymentOpt", "Pay-to-65"}});
  EXPECT_EQ(got.files, std::vector<std::string>{kFileName});
  const Elements outputs = {
      {"FCOL_LTCPolicy_Premium", ""},
      {"LTC_Discount", ""},
      {"LTC_Subtotal", ""},
      {"LTC_TotalPremium", ""},
      {"FCOL_LTCPremium2", ""},
      {"FCOL_LTCDiscount2", ""},
      {"FCOL_LTCSubtotal2", ""},
      {"ANNL_PREM_AMT", ""},
      {"SECDRY_ANNL_PREM_AMT", ""},
      {"ESub_LTC_Error_Messages",
       "Limited pay is not available for the state of Texas.|Transfer to electronic app software failed due to a "
       "problem obtaining the quote."},
  };
  EXPECT_EQ(got.outputs, outputs);
  EXPECT_EQ(got.relay_out,
            "[Engine]\r\nStatus=1\r\n"
            "Message_1=Error\xFDLTC.PaymentOpt\xFDLimited pay is not available for the state of Texas.\r\n"
            "Message_2=Error\xFD\xFDTransfer to electronic app software failed due to a problem obtaining the "
            "quote.\r\n");
}

// A client name that reads as a path: the file is still one file of the
// cases folder, its name without the path's separators.
TEST(TransferToESub, ClientNameWithSlashesStaysInTheCasesFolder) {
  const auto got = transfer({{"Insured.Name", "../../Ellison/Margaret"}});
  EXPECT_EQ(got.files, std::vector<std::string>{"@NM__Ellison_Margaret@STTexas@PRDTamsin Select@TS12132026072745.xml"});
  EXPECT_TRUE(got.stray.empty());
  EXPECT_EQ(got.outputs.back(), (std::pair<std::string, std::string>{"ANNL_PREM_AMT", "$2,596.05"}));
}

// A Shared plan covers two people: without the partner's name no file is
// written and the host is told why.
TEST(TransferToESub, SharedPlanWithoutPartnerNameSendsNoFile) {
  const Keys shared = {{"LTC.Product", "Tamsin Select Shared"},
                       {"LTC.PartnerCoverage", "Y"},
                       {"Insured2.DateOfBirth", "09/30/1968"},
                       {"Insured2.Age", "57"}};
  Keys unnamed = shared;
  unnamed.emplace_back("Insured2.Name", " ");
  const auto got = transfer(unnamed);
  EXPECT_TRUE(got.files.empty());
  EXPECT_TRUE(got.stray.empty());
  EXPECT_NE(got.relay_out.find("Message_1=Error\xFD\xFDTransfer to electronic app software failed.  Please supply a "
                               "full spouse/partner name (first, middle initial, last).\r\n"),
            std::string::npos)
      << got.relay_out;

  // Named, the same case is sent.
  Keys named = shared;
  named.emplace_back("Insured2.Name", "Robert Ellison");
  EXPECT_EQ(transfer(named).files.size(), 1u);
}

}  // namespace
}  // namespace ltc::shell
