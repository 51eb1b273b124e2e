// Writing the files the host reads (page files, PageCount.ini, documents):
// always through a temporary file renamed over the target, never through a
// symbolic link.
#pragma once

#include <string>
#include <string_view>

namespace ltc::report {

// Throws base::PlatformError with a plain sentence on failure.
void write_file_replacing(const std::string& path, std::string_view bytes);

// Removes `path` when it exists (a symbolic link itself, not its target).
void remove_if_exists(const std::string& path);

}  // namespace ltc::report
