/*
 * Each test runs in a fresh folder from mkdtemp, and TearDown empties it by unlinking every entry,
 * then removes it. put writes a named file and entries counts the names other than "." and "..".
 * The tests cover case-insensitive lookup, existence checks and reading, failure texts, atomic
 * writes including over a symbolic link, the failure message, and removal.
 */
#include "base/files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/errors.h"

namespace ltc::base {
namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "ostrel_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // dir_ ends in "/" so that expected paths can be built by plain concatenation.
    dir_ = pattern + "/";
  }
  void TearDown() override {
    // Only plain entries are unlinked; a subfolder left behind would make rmdir fail without
    // notice.
    DIR* d = ::opendir(dir_.c_str());
    ASSERT_NE(d, nullptr);
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") ::unlink((dir_ + name).c_str());
    }
    ::closedir(d);
    ::rmdir(dir_.c_str());
  }
  // The temporary stream writes the bytes and closes at the end of the statement; a std::string
  // keeps embedded NUL bytes.
  void put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ + name) << bytes; }
  int entries() const {
    int n = 0;
    DIR* d = ::opendir(dir_.c_str());
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") ++n;
    }
    ::closedir(d);
    return n;
  }

  std::string dir_;
};

TEST_F(Files, FindsNamesIgnoringCaseExactFirst) {
  put("Relay.INI", "a");
  put("db.mdb", "b");
  put("DB.MDB", "c");
  EXPECT_EQ(find_file_no_case(dir_, "relay.ini"), dir_ + "Relay.INI");
  // A folder given without its trailing "/" must yield the same joined path.
  EXPECT_EQ(find_file_no_case(dir_.substr(0, dir_.size() - 1), "RELAY.ini"), dir_ + "Relay.INI");
  EXPECT_EQ(find_file_no_case(dir_, "db.mdb"), dir_ + "db.mdb");
  EXPECT_EQ(find_file_no_case(dir_, "DB.MDB"), dir_ + "DB.MDB");
  // Neither stored spelling equals the requested one, so the byte-wise smaller "DB.MDB" wins
  // whatever order readdir returns.
  EXPECT_EQ(find_file_no_case(dir_, "Db.Mdb"), dir_ + "DB.MDB");  // smallest name of the two
  EXPECT_EQ(find_file_no_case(dir_, "relay.out"), std::nullopt);
  EXPECT_EQ(find_file_no_case(dir_, "../x"), std::nullopt);
  EXPECT_EQ(find_file_no_case(dir_, ".."), std::nullopt);
  EXPECT_EQ(find_file_no_case(dir_ + "missing/", "a"), std::nullopt);
  EXPECT_EQ(path_no_case(dir_, "RELAY.ini"), dir_ + "Relay.INI");
  EXPECT_EQ(path_no_case(dir_, "relay.upd"), dir_ + "relay.upd");
}

TEST_F(Files, ExistsAndRead) {
  // A NUL byte, a high byte and CR LF show that read_file returns the bytes unchanged.
  put("a.txt", std::string("x\0\xFB\r\n", 5));
  EXPECT_TRUE(file_exists(dir_ + "a.txt"));
  EXPECT_FALSE(file_exists(dir_));
  EXPECT_TRUE(folder_exists(dir_));
  EXPECT_FALSE(folder_exists(dir_ + "a.txt"));
  EXPECT_EQ(read_file(dir_ + "a.txt"), std::string("x\0\xFB\r\n", 5));
  EXPECT_EQ(read_file(dir_ + "none.txt"), std::nullopt);
  EXPECT_EQ(read_file(dir_), std::nullopt);
}

TEST_F(Files, FolderWriteFailureSaysWhy) {
  put("a.txt", "x");
  EXPECT_EQ(folder_write_failure(dir_), "");
  EXPECT_EQ(folder_write_failure(dir_ + "missing/"), "No such file or directory");
  EXPECT_EQ(folder_write_failure(dir_ + "a.txt"), "Not a directory");
  EXPECT_EQ(folder_write_failure(""), "No such file or directory");
  // Mode bits do not bind the superuser, so that check is skipped. The mode goes back to 0700 so
  // TearDown can still unlink.
  if (::geteuid() != 0) {  // permissions do not bind the superuser
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    EXPECT_EQ(folder_write_failure(dir_), "Permission denied");
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
  }
}

TEST_F(Files, AtomicWriteReplacesFileAndLinkButNotTarget) {
  const std::string path = dir_ + "relay.upd";
  write_file_atomic(path, "first", 0600);
  write_file_atomic(path, "second\r\n", 0640);
  EXPECT_EQ(read_file(path), "second\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The 0640 mode is applied exactly, replacing the earlier 0600, whatever the umask is.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), 1);  // no temporary file left behind

  put("target.txt", "keep");
  const std::string link = dir_ + "link.txt";
  ASSERT_EQ(::symlink((dir_ + "target.txt").c_str(), link.c_str()), 0);
  // The link itself becomes a regular file holding "new", while its former target keeps "keep".
  write_file_atomic(link, "new");
  EXPECT_EQ(read_file(dir_ + "target.txt"), "keep");
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(read_file(link), "new");
}

TEST_F(Files, AtomicWriteFailureThrows) {
  try {
    // The missing folder makes mkostemp fail first, so the message begins "Could not create a
    // temporary file for".
    write_file_atomic(dir_ + "missing/relay.out", "x");
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Could not create a temporary file for " + dir_ + "missing/relay.out: No such file or directory.");
  }
}

TEST_F(Files, RemoveFile) {
  put("relay.out", "x");
  EXPECT_TRUE(remove_file(dir_ + "relay.out"));
  EXPECT_FALSE(file_exists(dir_ + "relay.out"));
  EXPECT_TRUE(remove_file(dir_ + "relay.out"));
  EXPECT_TRUE(remove_file(""));
  // unlink refuses a folder and lstat still finds it, so the result is false.
  EXPECT_FALSE(remove_file(dir_));  // a folder is not removed
}

}  // namespace
}  // namespace ltc::base
