// The module-level INI reader and writer, which report their failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ini/ini_store.h"
#include "messages/reporter.h"

namespace ltc::messages {

// Kinds "numeric" and "alpha"; see ini::read_ini_value.
std::string ReadINI(Reporter& reporter, ini::IniStore& store, std::string_view section, std::string_view key,
                    std::string_view path, std::string_view kind,
                    std::optional<std::string_view> fallback = std::nullopt);
// True on success; a failure is a severity-3 message.
bool WriteINI(Reporter& reporter, ini::IniStore& store, std::string_view section, std::string_view key,
              std::string_view value, std::string_view path);

}  // namespace ltc::messages
