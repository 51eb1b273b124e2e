// File helpers. The original ran on a case-insensitive file system, so every
// file opened by a fixed name is looked up ignoring case in its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ltc::base {

// The path of the entry of `folder` whose name equals `name` ignoring case
// (an exact match first); nullopt when there is none. `folder` may end in "/".
// `name` is one entry name: a name with "/" (or "." / "..") finds nothing.
std::optional<std::string> find_file_no_case(std::string_view folder, std::string_view name);

// The existing entry's path when there is one, else folder + name: the path
// to create a file under its fixed name.
std::string path_no_case(std::string_view folder, std::string_view name);

// The folder of the running program, ending in "/"; "./" when it cannot be
// told.
std::string executable_folder();

bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);

// Why a file cannot be read ("No such file or directory", "Is a
// directory", ...); empty when it can.
std::string read_failure(const std::string& path);

// Why no file can be created in the folder ("Permission denied", "Read-only
// file system", "No such file or directory", ...); empty when one can.
std::string folder_write_failure(const std::string& folder);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Writes through a temporary file in the same folder and renames it over the
// target, so a reader never sees half a file. A symbolic link at `path` is
// replaced, never followed. `mode` is applied as given (no umask). There is
// no fsync: a reader sees the old or the new file, but a power cut may lose
// the write. Throws PlatformError on failure.
void write_file_atomic(const std::string& path, std::string_view bytes, unsigned mode = 0644);

// Deletes a file when it exists; true when it does not exist afterwards (also
// for an empty path or a file that never existed).
bool remove_file(const std::string& path);

}  // namespace ltc::base
