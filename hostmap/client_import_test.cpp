/*
 * Tests import_client_file and first_input_item by writing fixed-width client records into a
 * temporary folder and pointing an in-memory SQLite database at them. ImportFixture owns the
 * folder and the database. write() puts the file bytes in place, use_rows() builds the ClientFile,
 * state_plan and age_range tables, and run() calls the import and flattens the result into one
 * list of strings. That list starts with "fatal" when the run ends with RunAborted, then holds
 * each update as key=value, then each message. Every case builds its own fixture, so nothing
 * carries over between cases.
 */
#include "hostmap/client_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "plans/sqlite_database.h"
#include "testsupport/messages_fixture.h"

namespace ltc::hostmap {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A fixed day keeps the ages stable: 04/12/61 gives 2026 - 1961 = 65 because that birthday has
// passed by June 15, while 09/30/59 gives 2026 - 1959 - 1 = 66 because it has not.
const base::Date kToday = std::chrono::year{2026} / 6 / 15;

// A record as the other program writes it: blanks with the fields at their
// positions (counted from 1).
struct Field {
  std::size_t position;
  std::string text;
};
std::string record(const std::vector<Field>& fields) {
  std::string r(470, ' ');
  r[0] = 'K';  // the other program's record kind: a record never starts with a blank
  // Fields are applied in order, so a later field at the same position overwrites an earlier one;
  // the cases use this to change one field of kClient, e.g. {100, " "} blanks the initial "A".
  for (const auto& f : fields) r.replace(f.position - 1, f.text.size(), f.text);
  return r;
}

// First name, middle initial, last name, birth date as month/day/year and state code; the tests
// expect "Margaret A. Ellison", 04/12/1961 and Texas back.
const std::vector<Field> kClient = {{79, "Margaret"}, {100, "A"}, {102, "Ellison"}, {43, "04/12/61"}, {123, "TX"}};
const std::vector<Field> kSpouse = {{398, "09/30/59"}, {436, "Robert Ellison"}};

// Takes the left list by value and appends the right one, so kClient + kSpouse builds a new list
// and leaves both constants unchanged.
std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A temporary folder with the client file and a database whose ClientFile
// table lists `rows` ("<file>" stands for the accepted file).
class ImportFixture {
 public:
  ImportFixture() {
    std::string tmpl = (fs::temp_directory_path() / "client_import_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
  }
  ~ImportFixture() { fs::remove_all(dir_); }
  // With an empty name this gives the folder path ending in a separator, which the accepted-file
  // test puts in place of its "<dir>/" placeholder.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    // Binary mode writes "\r\n", NUL and high bytes exactly as given, which the line-end and
    // control-byte cases depend on.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // TX points at age tables 1 (18 to 84) and 0 (18 to 79), NY at table 2 (40 to 79); a birth year
  // read as 1905 gives age 121, outside every TX range. Each row is pasted between single quotes,
  // so a row must not contain one.
  void use_rows(const std::vector<std::string>& rows) {
    std::string sql =
        "CREATE TABLE ClientFile (FilePath TEXT);"
        "CREATE TABLE state_plan (state_code TEXT, age_range_tbl INTEGER);"
        "INSERT INTO state_plan VALUES ('TX', 1), ('TX', 0), ('NY', 2);"
        "CREATE TABLE age_range (id INTEGER PRIMARY KEY, Min INTEGER, Max INTEGER);"
        "INSERT INTO age_range VALUES (0, 18, 79), (1, 18, 84), (2, 40, 79);";
    for (const auto& row : rows) sql += "INSERT INTO ClientFile VALUES ('" + row + "');";
    db_ = plans::SqliteDatabase::in_memory(sql);
  }
  // Runs the import; "fatal" ends the list when the run was ended.
  Lines run() {
    ClientImport import{messages.reporter, db_.get(), path("pellow.dat"), kToday};
    Lines out;
    try {
      import_client_file(import);
    } catch (const messages::RunAborted&) {
      out.push_back("fatal");
    }
    // Updates come before messages here, so in an expected list every key=value line precedes
    // every message.
    for (const auto& u : messages.reporter.updates.items()) out.push_back(u.key + "=" + u.value.text());
    for (const auto& m : messages.messages()) out.push_back(m);
    return out;
  }
  testsupport::TestReporter messages;

 private:
  fs::path dir_;
  std::unique_ptr<plans::Database> db_;
};

// The ClientFile row kept with its surrounding blanks and backslashes; the tests expect this row
// to lead the import to the fixture's pellow.dat.
const std::string kAccepted = "  C:\\Program Files\\Pellow\\PELLOW.DAT ";

TEST(ClientImport, RecordsGiveTheirFieldUpdates) {
  const std::string client_invalid =
      "2||The date of birth and age of the Primary Client returned from the client information file are not "
      "valid.\\nThis information could not be transferred to primary client information fields.";
  const std::string spouse_invalid =
      "2||The date of birth and age of the Spouse/Partner returned from the client information file are not "
      "valid.\\nSpouse/Partner age and dob information could not be transferred to Spouse/Partner information "
      "fields.";
  const Lines client = {"Insured.Name=Margaret A. Ellison", "Insured.Age=65", "Insured.DateOfBirth=04/12/1961",
                        "LTC.ProductState=Texas"};
  const Lines spouse = {"Insured2.Name=Robert Ellison", "Insured2.Age=66", "Insured2.DateOfBirth=09/30/1959",
                        "LTC.PartnerCoverage=Y"};
  struct Case {
    const char* what;
    std::string file;
    Lines want;
  };
  const auto both = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // In turn: a quoted record ending in a line break; no spouse fields; a blank initial, leaving
  // two blanks in the name; year 05 read as 1905, whose age fails the TX ranges so only the
  // spouse's updates are sent; a spouse date that is no date, which keeps the client's updates and
  // drops the spouse's; commas kept inside a quoted record; control bytes and the separator byte
  // each read as one blank; a lower-case state code.
  const Case cases[] = {
      {"full", "\"" + record(kClient + kSpouse) + "\"\r\n", both(client, spouse)},
      {"no spouse", record(kClient) + "\r\n", client},
      {"blank initial",
       record(kClient + std::vector<Field>{{100, " "}}),
       {"Insured.Name=Margaret  Ellison", "Insured.Age=65", "Insured.DateOfBirth=04/12/1961",
        "LTC.ProductState=Texas"}},
      {"year 05 is 1905", record(kClient + kSpouse + std::vector<Field>{{43, "04/12/05"}}),
       both(spouse,
            {"2||The client date of birth read from the client information file does not give an age in the valid age "
             "range for Long Term Care products in the state of Texas.",
             client_invalid})},
      {"spouse date no date", record(kClient + kSpouse + std::vector<Field>{{398, "13/45/50"}}),
       both(client, {"2||The client date of birth read from the client information file is not a valid date of birth.",
                     "2||The client age read from the client information file is not a valid age.", spouse_invalid})},
      {"a quoted record holds commas",
       "\"" + record(kClient + std::vector<Field>{{79, "Margaret,Jo"}}) + "\",next",
       {"Insured.Name=Margaret,Jo A. Ellison", "Insured.Age=65", "Insured.DateOfBirth=04/12/1961",
        "LTC.ProductState=Texas"}},
      {"control bytes and the matrix separator read as blanks",
       "\"" +
           record(kClient + std::vector<Field>{{79, std::string("Mar") + '\0' + "ga\xFBret\x01"},
                                               {398, "09/30/59"},
                                               {436, "Robert\r\nEllison\x7F"}}) +
           "\"",
       both({"Insured.Name=Mar ga ret A. Ellison", "Insured.Age=65", "Insured.DateOfBirth=04/12/1961",
             "LTC.ProductState=Texas"},
            {"Insured2.Name=Robert  Ellison", "Insured2.Age=66", "Insured2.DateOfBirth=09/30/1959",
             "LTC.PartnerCoverage=Y"})},
      {"a state code in small letters", record(kClient + std::vector<Field>{{123, "tx"}}), client},
  };
  for (const auto& c : cases) {
    ImportFixture fixture;
    fixture.write("pellow.dat", c.file);
    // An empty row ahead of the accepted one must not stop the import from reading the file.
    fixture.use_rows({"", kAccepted});
    EXPECT_EQ(fixture.run(), c.want) << c.what;
  }
}

// Only a whole state code is a state: two letters found across two codes of
// the list, a blank or a missing state send nothing.
TEST(ClientImport, UnknownStateSendsNothing) {
  struct Case {
    const char* what;
    std::string file;
    std::string state;  // as the message shows it
  };
  // Each case ends the run with two messages and no key=value line, so nothing is sent even though
  // name and age are valid. A comma at position 60 of an unquoted record ends the item before the
  // state at 123, so that message shows an empty state.
  const Case cases[] = {
      {"no such code", record(kClient + kSpouse + std::vector<Field>{{123, "ZZ"}}), "ZZ"},
      {"across two codes", record(kClient + kSpouse + std::vector<Field>{{123, "KA"}}), "KA"},
      {"across two codes, small letters", record(kClient + std::vector<Field>{{123, "rc"}}), "rc"},
      {"XU", record(kClient + std::vector<Field>{{123, "XU"}}), "XU"},
      {"one letter", record(kClient + std::vector<Field>{{123, "T "}}), "T"},  // the record ends there
      {"blank", record(kClient + kSpouse + std::vector<Field>{{123, "  "}}), "  "},
      {"a control byte", record(kClient + std::vector<Field>{{123, std::string("T") + '\0'}}), "T "},
      {"cut short by a comma", record(kClient + kSpouse + std::vector<Field>{{60, ","}}), ""},
  };
  for (const auto& c : cases) {
    ImportFixture fixture;
    fixture.write("pellow.dat", c.file);
    fixture.use_rows({kAccepted});
    const std::string file = fixture.path("pellow.dat");
    EXPECT_EQ(fixture.run(),
              (Lines{"fatal", "2||Invalid state of " + c.state + " obtained from client information file " + file + ".",
                     "4||Unable to populate client information with information obtained from client information "
                     "file " +
                         file + "."}))
        << c.what;
  }
}

TEST(ClientImport, OnlyTheAcceptedFileIsRead) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string accepted_file;  // written when not empty
    std::string message;        // "<dir>" stands for the fixture's folder
  };
  const std::string none = "4||A client information text file does not exist from which to obtain client information.";
  const Case cases[] = {
      {"no row names an existing file", {"", "c:\\no such folder\\client.dat", kAccepted}, "", none},
      {"another existing file",
       {"<dir>/pellow.bak", kAccepted},
       "x",
       "4||Could not obtain client information from file <dir>/pellow.bak."},
      {"an empty accepted file",
       {kAccepted},
       " ",
       "4||Could not obtain client information from file <dir>/pellow.dat."},
  };
  for (const auto& c : cases) {
    ImportFixture fixture;
    const std::string dir = fixture.path("");
    const auto here = [&dir](std::string text) {
      const auto at = text.find("<dir>/");
      if (at != std::string::npos) text.replace(at, 6, dir);
      return text;
    };
    // Written in every case with a valid record, so the second case shows that an existing file
    // named ahead of the accepted row is reported and ends the run rather than being imported.
    fixture.write("pellow.bak", record(kClient));
    if (!c.accepted_file.empty()) fixture.write("pellow.dat", c.accepted_file);
    std::vector<std::string> rows;
    for (const auto& row : c.rows) rows.push_back(here(row));
    fixture.use_rows(rows);
    EXPECT_EQ(fixture.run(), (Lines{"fatal", here(c.message)})) << c.what;
  }
}

TEST(ClientImport, FirstInputItem) {
  struct Case {
    std::string bytes;
    std::optional<std::string> item;
  };
  // Blanks and tabs around the item are dropped and a comma or line end ends it; a quoted item
  // keeps its commas and the text after the closing quote is dropped; an empty item before a comma
  // or line end is an empty string, while only blanks, or nothing, gives no item.
  const Case cases[] = {
      {"  abc  ,def", "abc"}, {"\t\"a, b\" tail,c", "a, b"}, {"abc\r\ndef", "abc"}, {",abc", ""},
      {"\r\n", ""},           {"   ", std::nullopt},         {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(first_input_item(c.bytes), c.item) << c.bytes;
}

}  // namespace
}  // namespace ltc::hostmap
