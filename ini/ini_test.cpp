/*
 * Tests the INI layer at four levels: IniDocument parsing and editing, FileIniStore on a real
 * disk, IniFile typed reads and writes over a MemoryIniStore, and the relay text helpers. The disk
 * tests cover names that ignore case, deletion, symbolic links and flushing one file at a time.
 * Those tests run inside a TempDir that is removed when the test ends. The IniFile tests share a
 * fixture whose reader is bound to /case/relay.ini and section Identifiers. Most tests loop over a
 * table of cases and stream the failing input into the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "base/errors.h"
#include "base/files.h"
#include "ini/ini_file.h"
#include "ini/ini_store.h"
#include "ini/relay_text.h"

namespace ltc::ini {
namespace {

using namespace std::chrono;

// Owns a fresh directory under the system temp folder for one test and removes it, with all its
// contents, on destruction. The process id plus a static counter keeps names distinct across
// processes and across tests in one process.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("ini_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // Ends with "/" so tests can build file paths by plain concatenation.
  std::string str() const { return path_.string() + "/"; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  // Yields "<missing>" when the file cannot be read, so an absent file fails the comparison
  // visibly instead of matching empty text.
  std::string read(const std::string& name) const { return base::read_file(str() + name).value_or("<missing>"); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

TEST(IniDocument, PrivateProfileSemantics) {
  // Mixes CRLF and bare LF endings, a duplicated key, a second section whose name differs only in
  // case, and a Windows-1252 byte in a key name.
  const auto doc = IniDocument::parse(
      "; comment\r\n[Identifiers]\r\nInsured.Name =  \"Ann Lee\" \r\nEmpty=\r\nQuote='x'\r\nQuotes=\"\"\r\n"
      "dup=first\r\ndup=second\r\nCaf\xE9=1\r\n[identifiers]\r\nLater=1\r\n[Other]\nKey=other\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"Identifiers", "insured.name", "Ann Lee"},  // quotes and blanks removed, names ignore case
      {"IDENTIFIERS", "Empty", ""},
      {"Identifiers", "Quote", "x"},
      {"Identifiers", "Quotes", ""},           // the pair alone encloses empty text
      {"Identifiers", "dup", "first"},         // first key wins
      {"Identifiers", "Later", std::nullopt},  // only the first section of a name counts
      {"Other", "Key", "other"},               // LF line ends read too
      {"Missing", "Key", std::nullopt},
      {"Identifiers", "; comment", std::nullopt},
      {"identifiers", "CAF\xC9", "1"},  // Windows-1252 letters ignore case too
  };
  // The section and key are streamed so that a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(doc.get(c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST(IniDocument, WritesInPlaceAndKeepsOtherLines) {
  // The blank line between [A] and [B] must survive serialization as it stands.
  auto doc = IniDocument::parse("; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  doc.set("a", "X", "10");            // replaces in place, keeps the old key spelling's line position
  doc.set("A", "z", "3");             // appended after the last key of the section
  doc.set("C", "k", "\xFB\xFD\x96");  // new section at the end, bytes untouched
  // The expected text has X=10 where x=1 stood, z=3 inserted before the blank line rather than
  // after it, and [C] appended after y=2 with CRLF endings.
  EXPECT_EQ(doc.serialize(), "; keep me\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nk=\xFB\xFD\x96\r\n");
}

TEST(FileIniStore, CreatesOnWriteAndFindsNamesIgnoringCase) {
  TempDir dir;
  // The file on disk is spelled Relay.INI while the store is asked for relay.ini, so the lookup
  // must ignore case.
  dir.write("Relay.INI", "[Identifiers]\r\nLTC.Product=Tamsin Select\r\n");
  {
    FileIniStore store;
    EXPECT_EQ(store.read(dir.str() + "relay.ini", "identifiers", "ltc.product", " "), "Tamsin Select");
    EXPECT_EQ(store.read(dir.str() + "nofile.ini", "S", "K", "dflt"), "dflt");
    store.write(dir.str() + "relay.out", "Engine", "Status", "0");
    // The pending relay.out is flushed before the store leaves scope, and its bytes are checked
    // afterwards.
    store.flush();
  }
  EXPECT_EQ(dir.read("relay.out"), "[Engine]\r\nStatus=0\r\n");
  FileIniStore store;
  // Removal also matches the file name ignoring case.
  EXPECT_TRUE(store.remove(dir.str() + "RELAY.OUT"));
  EXPECT_FALSE(base::file_exists(dir.str() + "relay.out"));
  // Removing a file that does not exist still reports success.
  EXPECT_TRUE(store.remove(dir.str() + "never.there"));
}

TEST(IniDocument, LineBreaksNeverSplitAnEntry) {
  // A case folder named with a line break must not forge a section or key.
  auto doc = IniDocument::parse("");
  doc.set("EMF", "File", "/cases/a\r\n[Engine]\r\nStatus=0\nb/page(3).emf");
  doc.set("Sec\rtion", "Ke\ny", "v");
  // Each CR and each LF becomes one blank, so "a\r\n[Engine]" turns into "a  [Engine]" with two
  // blanks and no written line starts with "[".
  EXPECT_EQ(doc.serialize(), "[EMF]\r\nFile=/cases/a  [Engine]  Status=0 b/page(3).emf\r\n[Sec tion]\r\nKe y=v\r\n");
  // Parsing the written text back proves that no forged section or key appeared.
  const auto back = IniDocument::parse(doc.serialize());
  EXPECT_EQ(back.get("Engine", "Status"), std::nullopt);
  EXPECT_EQ(back.get("EMF", "File"), "/cases/a  [Engine]  Status=0 b/page(3).emf");
}

TEST(IniDocument, Utf8ByteOrderMarkIsSkipped) {
  const auto doc = IniDocument::parse("\xEF\xBB\xBF[Identifiers]\r\nLTC.ProductState=Texas\r\n");
  EXPECT_EQ(doc.get("Identifiers", "LTC.ProductState"), "Texas");
  // Only at the very start: elsewhere the bytes are Windows-1252 text.
  EXPECT_EQ(IniDocument::parse("[S]\r\nK=\xEF\xBB\xBFx\r\n").get("S", "K"), "\xEF\xBB\xBFx");
  // A doubled mark (found by fuzzing): a written file must read back as it
  // was written, so no mark may stay at the start of the first line.
  const std::string written = IniDocument::parse("\xEF\xBB\xBF\xEF\xBB\xBFK=v\r\n").serialize();
  // Both marks are dropped, which leaves the key alone on the first line.
  EXPECT_EQ(written, "K=v\r\n");
  // Serializing a second time must give the same bytes.
  EXPECT_EQ(IniDocument::parse(written).serialize(), written);
}

TEST(IniDocument, ReadsSeeEveryChange) {
  // The second header [a] matches A ignoring case, but its key y stays invisible to get.
  auto doc = IniDocument::parse("[A]\r\nx=1\r\n[a]\r\ny=2\r\n");
  EXPECT_EQ(doc.get("A", "x"), "1");
  doc.set("A", "x", "10");
  doc.set("A", "w", "4");
  EXPECT_EQ(doc.get("a", "X"), "10");
  EXPECT_EQ(doc.get("A", "w"), "4");
  EXPECT_EQ(doc.get("A", "y"), std::nullopt);
  doc.erase_key("A", "x");
  EXPECT_EQ(doc.get("A", "x"), std::nullopt);
  // Erasing the section also removes w, which set had only just added.
  doc.erase_section("A");
  EXPECT_EQ(doc.get("A", "w"), std::nullopt);
  // A section that does not exist is created by set and then found ignoring case.
  doc.set("B", "k", "v");
  EXPECT_EQ(doc.get("b", "K"), "v");
  // A key that reads as a section header starts a section: later keys of
  // "B" go before it.
  doc.set("B", "[C]", "1");
  doc.set("B", "z", "2");
  EXPECT_EQ(doc.serialize(), "[B]\r\nk=v\r\nz=2\r\n[C]=1\r\n");
}

TEST(IniDocument, DeletesSectionsAndKeys) {
  auto doc = IniDocument::parse(
      "[Client Gross Premiums]\r\nAnnual Premium=1\r\n[Grid Data]\r\nNumber of Rows=3\r\nKeep=1\r\n"
      "[Totals]\r\nX=1\r\n[client gross premiums]\r\nAnnual Premium=2\r\n");
  // Both sections spelled Client Gross Premiums, in either case, disappear, as the expected output
  // shows.
  doc.erase_section("Client Gross Premiums");
  doc.erase_key("grid data", "number of rows");
  // Erasing a key or section that is absent changes nothing and must not throw.
  doc.erase_key("Missing", "Key");
  doc.erase_section("Missing");
  EXPECT_EQ(doc.serialize(), "[Grid Data]\r\nKeep=1\r\n[Totals]\r\nX=1\r\n");
}

// Another program (a second engine on the same case folder) writes the file
// between this store's delete and its own write: the store writes only its
// own content.
TEST(FileIniStore, DeletedFileIsWrittenFromTheRunsOwnContent) {
  // The store records the removal, so content another program writes afterwards is neither read
  // nor merged.
  TempDir dir;
  const std::string path = dir.str() + "relay.upd";
  dir.write("relay.upd", "[Identifiers]\r\nOld=1\r\n");
  FileIniStore store;
  EXPECT_TRUE(store.remove(path));
  dir.write("relay.upd", "[Engine]\r\nStatus=4\r\nMessage_1=Error\r\n[Identifiers]\r\nOther=1\r\n");
  // Status from the foreign write stays unseen, so the read returns the fallback.
  EXPECT_EQ(store.read(path, "Engine", "Status", "none"), "none");
  store.write(path, "Identifiers", "FCOL.LTCPremium", "$1.00");
  store.flush();
  // Only the key this store wrote survives; [Engine] and Other=1 from the other writer are gone.
  EXPECT_EQ(dir.read("relay.upd"), "[Identifiers]\r\nFCOL.LTCPremium=$1.00\r\n");
}

TEST(FileIniStore, NeverCopiesASymbolicLinksTarget) {
  TempDir dir;
  dir.write("secret.ini", "[Identifiers]\r\nSecret=1\r\n");
  // LTC_CFG.ini is a symbolic link to a file holding a key that the store must not pick up.
  std::filesystem::create_symlink(dir.str() + "secret.ini", dir.str() + "LTC_CFG.ini");
  {
    FileIniStore store;
    store.write(dir.str() + "LTC_CFG.ini", "Identifiers", "Mine", "2");
    // The link's target is not loaded, so Secret falls back to none.
    EXPECT_EQ(store.read(dir.str() + "LTC_CFG.ini", "Identifiers", "Secret", "none"), "none");
  }
  // Once the store is destroyed the link has been replaced by a regular file holding only this
  // store's key, and the target keeps its own content.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.str() + "LTC_CFG.ini"));
  EXPECT_EQ(dir.read("LTC_CFG.ini"), "[Identifiers]\r\nMine=2\r\n");
  EXPECT_EQ(dir.read("secret.ini"), "[Identifiers]\r\nSecret=1\r\n");
}

TEST(FileIniStore, FlushesFileByFileAndListsUnsavedOnes) {
  TempDir dir;
  // A directory standing at the file's path makes writing that file fail.
  std::filesystem::create_directory(dir.str() + "LTC_CFG.ini");
  FileIniStore store;
  store.write(dir.str() + "LTC_CFG.ini", "S", "K", "1");
  store.write(dir.str() + "relay.upd", "S", "K", "1");
  // Both written paths are pending before any flush.
  EXPECT_EQ(store.unsaved_files(), (std::vector<std::string>{dir.str() + "LTC_CFG.ini", dir.str() + "relay.upd"}));
  // flush_file throws PlatformError for the blocked path and leaves that path listed as unsaved.
  EXPECT_THROW(store.flush_file(dir.str() + "LTC_CFG.ini"), base::PlatformError);
  // A failure on one file does not stop another file from being flushed.
  store.flush_file(dir.str() + "relay.upd");
  EXPECT_EQ(dir.read("relay.upd"), "[S]\r\nK=1\r\n");
  EXPECT_EQ(store.unsaved_files(), std::vector<std::string>{dir.str() + "LTC_CFG.ini"});
}

// Fixture: a memory store plus a reader bound to /case/relay.ini, section Identifiers. set writes
// raw text into that section, so each test controls exactly what the reader sees.
class IniFileTest : public ::testing::Test {
 protected:
  MemoryIniStore store;
  IniFile relay = make_ini(store, "/case", "relay.ini");
  void set(const std::string& key, const std::string& value) {
    store.write("/case/relay.ini", "Identifiers", key, value);
  }
};

TEST_F(IniFileTest, ReadKinds) {
  set("Empty", "");
  set("Num", " 1,000 ");
  set("Num2", "-12.5");
  set("NotNum", "12 days");
  set("Yes", "yes");
  set("No", "no");
  set("Abc", "abc");
  set("Dob", "3/15/1950");
  set("BadDob", "2/30/1950");
  const std::string missing = "Missing";
  // A missing key read as text gives an empty string, not an empty Variant.
  EXPECT_EQ(relay.read(missing, kText), Variant(std::string()));
  // An empty value counts as absent, so the supplied default comes back.
  EXPECT_EQ(relay.read("Empty", kText, Variant("dflt")), Variant("dflt"));
  EXPECT_EQ(relay.read("Num", kNumber), Variant(1.0));  // leading-number rule
  EXPECT_EQ(relay.read("Num2", kNumber), Variant(-12.5));
  // The default 7 comes back as the double 7.0, because kNumber converts it.
  EXPECT_EQ(relay.read("NotNum", kNumber, Variant(7)), Variant(7.0));
  EXPECT_EQ(relay.read(missing, kNumber), Variant(0.0));
  // Booleans read back as the words True or False. A value that is no Boolean word yields the
  // default, and a missing key yields false.
  EXPECT_EQ(relay.read("Yes", kBoolean), Variant("True"));
  EXPECT_EQ(relay.read("No", kBoolean), Variant("False"));
  EXPECT_EQ(relay.read("Abc", kBoolean, Variant("dflt")), Variant("dflt"));
  EXPECT_EQ(relay.read(missing, kBoolean), Variant(false));
  EXPECT_EQ(relay.read("Dob", kDate), Variant(base::Date{year{1950} / 3 / 15}));
  // February 30 is no valid date, so the read falls back to 1800-01-01.
  EXPECT_EQ(relay.read("BadDob", kDate), Variant(base::Date{year{1800} / 1 / 1}));
  // A ValueKind outside the known kinds reads as an empty Variant.
  EXPECT_TRUE(relay.read("Yes", static_cast<ValueKind>(9)).empty());
}

TEST_F(IniFileTest, ReadTextTrimsBlanksInsideQuotesAndFallsBack) {
  struct Case {
    const char* value;  // nullptr: the key is missing
    const char* text;   // with fallback "dflt"
  };
  // Blanks inside quotes are trimmed but tabs are not, and a quoted value that is empty or all
  // blanks falls back to dflt. In the last case the outer quotes go first and the blanks next,
  // which leaves the inner "x".
  const Case cases[] = {
      {"abc", "abc"},          {"\"  a b  \"", "a b"}, {"\" a\"", "a"},         {"'a '", "a"},
      {"\"\ta\t\"", "\ta\t"}, {"\"   \"", "dflt"},    {"\"\"", "dflt"},        {"", "dflt"},
      {nullptr, "dflt"},       {"\" \"x\" \"", "\"x\""},
  };
  for (const auto& c : cases) {
    // Deleting first keeps a missing-key case from seeing the value left by the previous case.
    store.delete_key("/case/relay.ini", "Identifiers", "T");
    if (c.value) set("T", c.value);
    EXPECT_EQ(relay.read_text("T", "dflt"), c.text) << (c.value ? c.value : "(missing)");
  }
}

TEST_F(IniFileTest, CleansFreeTextFieldsIncludingDefaults) {
  set("Agent.City", "A;B|C{D}E\"F");
  set("Other.City", "A;B");
  // Agent.City is a cleaned field and is matched ignoring case: ";" becomes ",", "|", "{" and "}"
  // become blanks, and a double quote becomes "'".
  EXPECT_EQ(relay.read_text("agent.city"), "A,B C D E'F");
  EXPECT_EQ(relay.read_text("Other.City"), "A;B");
  // The fallback goes through the same cleaning.
  EXPECT_EQ(relay.read_text("Agent.Name", "x;y"), "x,y");
}

TEST_F(IniFileTest, CleanedKeysMatchWholeNamesIgnoringCase) {
  struct Case {
    const char* key;
    bool cleaned;
  };
  // Only exact names from the cleaned list match. A Windows-1252 byte such as \xC9 does not fold
  // onto the ASCII letter it resembles.
  const Case cases[] = {
      {"Agent.Name", true},      // the shortest
      {"INSURED2.ADDR2", true},  // the longest
      {"insured.name", true},    {"gROUP.cONTACT", true},  {"Agent.Nam", false},
      {"Agent.Names", false},    {"Insured3.Name", false}, {"Agent_Name", false},
      {"Agent.City\xC9", false}, {"Group.Zip", false},     {"Agent.Cit\xFD", false},
      {"Group.Addr1", true},     {"iNSURED2.city", true},  {"Agent.Addr3", false},
      {"Xgent.Name", false},     {"Insured.Nama", false},  {"Insured2Name", false},
  };
  for (const auto& c : cases) {
    set(c.key, "A;B");
    EXPECT_EQ(relay.read_text(c.key), c.cleaned ? "A,B" : "A;B") << c.key;
  }
}

TEST_F(IniFileTest, FlagsAndNumbersReadTheirWordsIgnoringCase) {
  struct Case {
    const char* value;  // nullptr: the key is missing
    std::optional<bool> flag;
    double number;  // with fallback 7
  };
  // Y, yes, true and 1 read as true, and n, no, false and 0 as false, in any case; anything else
  // gives no flag. read_number reads a number from the value, so Y falls back to 7 while -1 and
  // 1.5 read as themselves even though they are not flags.
  const Case cases[] = {
      {"Y", true, 7},   {"yes", true, 7},      {"tRUE", true, 7}, {"1", true, 1},   {"n", false, 7},
      {"No", false, 7}, {"FALSE", false, 7},   {"0", false, 0},   {"", {}, 7},      {nullptr, {}, 7},
      {"maybe", {}, 7}, {"Yes please", {}, 7}, {"-1", {}, -1},    {"1.5", {}, 1.5}, {"\xFD", {}, 7},
  };
  for (const auto& c : cases) {
    // The cleaned key Agent.Name must read the same flags as a plain key.
    for (const char* key : {"Flag", "Agent.Name"}) {
      store.delete_key("/case/relay.ini", "Identifiers", key);
      if (c.value) set(key, c.value);
      const std::string where = std::string(key) + "=" + (c.value ? c.value : "(missing)");
      // read_bool returns its default exactly when read_flag has no value.
      EXPECT_EQ(relay.read_bool(key, true), c.flag.value_or(true)) << where;
      EXPECT_EQ(relay.read_bool(key, false), c.flag.value_or(false)) << where;
      if (std::string_view(key) == "Flag") {
        EXPECT_EQ(relay.read_flag(key), c.flag) << where;
        EXPECT_EQ(relay.read_number(key, 7), c.number) << where;
      }
    }
  }
}

TEST_F(IniFileTest, BooleanWritesAndMisuse) {
  // Boolean writes store the fixed words, so yes becomes True and maybe becomes False.
  relay.write("B1", Variant("yes"), kBoolean);
  relay.write("B2", Variant("maybe"), kBoolean);
  EXPECT_EQ(store.read("/case/relay.ini", "Identifiers", "B1", ""), "True");
  EXPECT_EQ(store.read("/case/relay.ini", "Identifiers", "B2", ""), "False");

  // Built without make_ini, this reader has no section and no Boolean texts.
  IniFile bare(store);
  bare.set_filename("x.ini");
  try {
    bare.read("k", kText);
    FAIL();
  } catch (const base::VbError& e) {
    // Error number 5 reports the missing section.
    EXPECT_EQ(e.number(), 5);
    EXPECT_STREQ(e.what(), "Section name not set");
  }
  bare.set_section("S");
  try {
    // Even a kText write fails while the Boolean true text is unset.
    bare.write("k", Variant("v"), kText);
    FAIL();
  } catch (const base::VbError& e) {
    EXPECT_STREQ(e.what(), "Default value for Boolean True not set");
  }
}

TEST_F(IniFileTest, WritesEachValueInItsTextForm) {
  struct Case {
    Variant value;
    ValueKind kind;
    const char* written;
  };
  // Each value is written and then read straight from the store. Text is trimmed, numbers and
  // Booleans take their text forms, and dates come out as month/day/year without leading zeros. A
  // Boolean write turns y, 1 and true into True and anything else, including -1, into False.
  const Case cases[] = {
      {Variant("  a b "), kText, "a b"},  // as the store reads it back
      {Variant(), kText, ""},
      {Variant(1.5), kNumber, "1.5"},
      {Variant(-2), kText, "-2"},
      {Variant(true), kText, "True"},
      {Variant(base::Date{year{2026} / 3 / 5}), kDate, "3/5/2026"},
      {Variant("y"), kBoolean, "True"},
      {Variant(1), kBoolean, "True"},
      {Variant(false), kBoolean, "False"},
      {Variant(-1), kBoolean, "False"},  // only "1" of the numbers is a Boolean word
      {Variant("maybe"), kBoolean, "False"},
  };
  for (const auto& c : cases) {
    relay.write("K", c.value, c.kind);
    EXPECT_EQ(store.read("/case/relay.ini", "Identifiers", "K", "(missing)"), c.written) << c.value.text();
  }
}

TEST_F(IniFileTest, PathnameAndLimits) {
  IniFile f(store);
  f.set_pathname("/a/b");
  // A folder gets a trailing slash, but a folder of blanks only is kept as given.
  EXPECT_EQ(f.pathname(), "/a/b/");
  f.set_pathname(" ");
  EXPECT_EQ(f.pathname(), " ");
  set("Long", std::string(25000, 'x'));
  // Overlong values are cut to kClassValueLimit when read through IniFile and to kModuleValueLimit
  // when read through read_ini_value.
  EXPECT_EQ(relay.read_text("Long").size(), kClassValueLimit);
  EXPECT_EQ(read_ini_value(store, "Identifiers", "Long", "/case/relay.ini", "alpha").size(), kModuleValueLimit);
}

TEST_F(IniFileTest, PathnameGetsOneFinalSlash) {
  struct Case {
    const char* folder;
    const char* pathname;
  };
  // A folder is trimmed and given a "/" unless its trimmed form is empty or already ends in one.
  // Those folders keep their original text, blanks included, as " /a/ " shows.
  const Case cases[] = {{"", ""}, {"  ", "  "}, {"/a", "/a/"}, {" /a b ", "/a b/"}, {"/a/", "/a/"}, {" /a/ ", " /a/ "}};
  IniFile f(store);
  f.set_filename("x.ini");
  for (const auto& c : cases) {
    f.set_pathname(c.folder);
    EXPECT_EQ(f.pathname(), c.pathname) << '"' << c.folder << '"';
    // full_path is the pathname with the file name appended.
    EXPECT_EQ(f.full_path(), std::string(c.pathname) + "x.ini") << '"' << c.folder << '"';
  }
}

TEST_F(IniFileTest, MadeReaderKnowsItsFileSectionAndBooleanTexts) {
  // make_ini trims the folder and the section and fills in the Boolean texts.
  const IniFile f = make_ini(store, " /case ", "relay.out", " Premium ");
  EXPECT_EQ(f.filename(), "relay.out");
  EXPECT_EQ(f.pathname(), "/case/");
  EXPECT_EQ(f.full_path(), "/case/relay.out");
  EXPECT_EQ(f.section(), "Premium");
  EXPECT_EQ(f.true_text(), "True");
  EXPECT_EQ(f.false_text(), "False");
  EXPECT_EQ(relay.full_path(), "/case/relay.ini");
  EXPECT_EQ(relay.section(), "Identifiers");
}

TEST_F(IniFileTest, ModuleLevelReader) {
  set("Empty", "");
  set("Num", "x");
  // An empty value with a default returns the default.
  EXPECT_EQ(read_ini_value(store, "Identifiers", "Empty", "/case/relay.ini", "alpha", "dflt"), "dflt");
  EXPECT_EQ(read_ini_value(store, "Identifiers", "Missing", "/case/relay.ini", "alpha", "dflt"), " ");
  // The numeric kind turns a non-number into "0"; any other kind returns the raw text.
  EXPECT_EQ(read_ini_value(store, "Identifiers", "Num", "/case/relay.ini", "numeric"), "0");
  EXPECT_EQ(read_ini_value(store, "Identifiers", "Num", "/case/relay.ini", "other"), "x");
}

TEST(RelayText, Matrix) {
  // m holds the items N, Y and N joined by the separator byte.
  const std::string m = std::string("N") + kMatrixSeparator + "Y" + kMatrixSeparator + "N";
  std::vector<std::string> problems;
  const auto report = [&](const std::string& t) { problems.push_back(t); };
  EXPECT_EQ(matrix_item(m, 2, report), "Y");
  // Position 5 runs past the third and last item, so N is returned and one problem is reported
  // that names the matrix and client 5.
  EXPECT_EQ(matrix_item(m, 5, report), "N");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Error obtaining value '" + m +
                             "' for client 5.  Please check inputs and if a problem does not exist with inputs, call "
                             "technical support.");
  // Position 0 reports the no-client message and returns empty text.
  EXPECT_EQ(matrix_item(m, 0, report), "");
  EXPECT_EQ(problems.back(),
            "Error obtaining value for first client - no client information found.  Enter in clients to process.");
  // The separator alone holds no items: every position is empty, quietly.
  problems.clear();
  for (const int n : {0, 1, 2, 5}) EXPECT_EQ(matrix_item(std::string(1, kMatrixSeparator), n, report), "") << n;
  EXPECT_TRUE(problems.empty());
  // Counting skips items equal to the excluded value, and two of N, Y, N differ from Y.
  EXPECT_EQ(matrix_item_count(m, "Y", 0, false, report), 2);
  EXPECT_EQ(matrix_item_count(m, "", 0, false, report), 3);
  // A trailing separator adds an empty fourth item, which the excluded value "" then drops.
  EXPECT_EQ(matrix_item_count(m + kMatrixSeparator, "", 0, false, report), 3);  // trailing empty item
  // Excluding position 2 drops Y.
  EXPECT_EQ(matrix_item_count(m, "", 2, false, report), 2);
  problems.clear();
  // An empty matrix gives -1 and reports only when log_on is set.
  EXPECT_EQ(matrix_item_count("", "", 0, false, report), -1);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(matrix_item_count("", "", 0, true, report), -1);
  EXPECT_EQ(problems.size(), 1u);
}

TEST(RelayText, NumbersAndStates) {
  EXPECT_EQ(find_number("90 days", "x"), "90");
  EXPECT_EQ(find_number("Lifetime", "x"), "x");
  // The text has no blank, so all of it is scanned and only its digit 5 is kept.
  EXPECT_EQ(find_number("5-years", "x"), "5");
  // Names are trimmed and matched ignoring case; codes are handled the same way.
  EXPECT_EQ(state_name_to_code("  new york "), "NY");
  EXPECT_EQ(state_name_to_code("district of columbia"), "DC");
  EXPECT_EQ(state_code_to_name("ny"), "New York");
  EXPECT_EQ(state_code_to_name("nh"), "New Hampshire");
  EXPECT_EQ(state_name_to_code("Atlantis"), "");
  EXPECT_EQ(state_code_to_name("XX"), "");
}

}  // namespace
}  // namespace ltc::ini
