/*
 * Checks the print-device rules through their expected results. A configured device wins, then the
 * system default, then the first listed printer that is not empty and has no "fax" in any case,
 * else DISPLAY. The DISPLAY test is exact and ignores case. GetPrintDevice asks for the printer
 * list only when no device is configured. GetDevice reads the Device value from the first folder
 * and then the second, and writes PRINTER back into the first when neither gives a name.
 */
#include "report/print_device.h"

#include <gtest/gtest.h>

#include <map>

namespace ltc::report {
namespace {

TEST(ChoosePrintDevice, Rules) {
  struct Case {
    const char* configured;
    const char* default_printer;
    std::vector<std::string> listed;
    const char* want;
  };
  std::vector<std::string> many(26, "Fax Machine");
  many.push_back("LaserJet");  // position 26: beyond the last one examined
  std::vector<std::string> at_25(25, "HP FAX");
  at_25.push_back("LaserJet");  // position 25: the last one examined
  // Each row reads as configured, default, listed, expected. Row three skips a fax name and an
  // empty entry, and row four shows that "fax" is matched as a substring in any case.
  const Case cases[] = {
      {"HP4050", "Office", {"Office"}, "HP4050"},
      {"", "Office", {"Fax", "Other"}, "Office"},
      {"", "", {"Office-FAX", "", "Brother"}, "Brother"},
      {"", "", {"fAx1", "faxes"}, "DISPLAY"},
      {"", "", {}, "DISPLAY"},
      {"", "", many, "DISPLAY"},
      {"", "", at_25, "LaserJet"},
  };
  // On a failure the configured and default names are printed, so the row can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(choose_print_device(c.configured, c.default_printer, c.listed), c.want)
        << c.configured << "/" << c.default_printer;
}

TEST(ChoosePrintDevice, DisplayIsComparedInUpperCase) {
  EXPECT_TRUE(is_display_device("display"));
  EXPECT_TRUE(is_display_device("DISPLAY"));
  // The whole name must match; a name that only starts with DISPLAY is not the display device.
  EXPECT_FALSE(is_display_device("DISPLAY2"));
}

TEST(GetPrintDevice, AsksForPrintersOnlyWithoutAConfiguredDevice) {
  // Canvas needs a measurer, but no text is laid out here, so zero sizes are enough.
  struct NoMeasure : TextMeasurer {
    double text_width(const FontStyle&, std::string_view) override { return 0; }
    FontMetrics metrics(const FontStyle&) override { return {}; }
  } measurer;
  Canvas canvas(measurer);
  int asked = 0;
  auto printers = [&] {
    ++asked;
    return PrinterList{{"Fax", "Office"}, ""};
  };
  // A configured device is set on the canvas as given, and the printer callback is never called.
  GetPrintDevice(canvas, "HP LASERJET", printers);
  EXPECT_EQ(canvas.device(), "HP LASERJET");
  EXPECT_EQ(asked, 0);
  // The fax entry is passed over, and Office is the first acceptable name in the list.
  GetPrintDevice(canvas, "", printers);
  EXPECT_EQ(canvas.device(), "Office");
  EXPECT_EQ(asked, 1);
  // An empty printer list leaves only the display device.
  GetPrintDevice(canvas, "", [] { return PrinterList{}; });
  EXPECT_EQ(canvas.device(), "DISPLAY");
}

// files holds each folder's Device value, folders lists the folders that exist, and writes records
// every value written back.
class FakeAldr : public AldrSettings {
 public:
  std::map<std::string, std::string> files;  // folder -> Device value
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, std::string>> writes;

  std::optional<std::string> read_device(const std::string& folder) override {
    const auto f = files.find(folder);
    if (f == files.end()) return std::nullopt;
    return f->second;
  }
  bool folder_exists(const std::string& folder) override {
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
  }
  void write_device(const std::string& folder, std::string_view value) override {
    writes.emplace_back(folder, std::string(value));
  }
};

// The first folder's value is used even though the second folder exists. It comes back
// upper-cased, and nothing is written.
TEST(GetDevice, FirstPlaceWinsUpperCased) {
  FakeAldr aldr;
  aldr.files["/cases/"] = "hp laserjet";
  aldr.files["/common/"] = "OTHER";
  aldr.folders = {"/common/"};
  EXPECT_EQ(GetDevice(aldr, "/cases/", "/common/"), "HP LASERJET");
  EXPECT_TRUE(aldr.writes.empty());
}

TEST(GetDevice, PrinterMeansTheSystemsChoice) {
  FakeAldr aldr;
  aldr.files["/cases/"] = "Printer";
  // A stored "Printer" means the system's printer, returned as an empty name.
  EXPECT_EQ(GetDevice(aldr, "/cases/", "/common/"), "");
}

TEST(GetDevice, SecondPlaceThenPrinterWrittenAtFirst) {
  FakeAldr second;
  second.files["/common/"] = "display";
  second.folders = {"/common/"};
  // With no value in the first folder, the second folder's value is used, upper-cased.
  EXPECT_EQ(GetDevice(second, "/cases/", "/common/"), "DISPLAY");
  EXPECT_TRUE(second.writes.empty());

  FakeAldr empty_value;
  empty_value.files["/common/"] = "";
  empty_value.folders = {"/common/"};
  // An empty value in the second folder counts as no device, so PRINTER is written at the first
  // folder.
  EXPECT_EQ(GetDevice(empty_value, "/cases/", "/common/"), "");
  ASSERT_EQ(empty_value.writes.size(), 1u);
  EXPECT_EQ(empty_value.writes[0], (std::pair<std::string, std::string>{"/cases/", "PRINTER"}));

  FakeAldr no_folder;
  // No files and no folders at all end the same way, with PRINTER stored at the first folder.
  EXPECT_EQ(GetDevice(no_folder, "/cases/", "/common/"), "");
  ASSERT_EQ(no_folder.writes.size(), 1u);
  EXPECT_EQ(no_folder.writes[0].second, "PRINTER");
}

}  // namespace
}  // namespace ltc::report
