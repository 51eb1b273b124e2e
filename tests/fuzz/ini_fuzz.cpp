// libFuzzer target: the INI reader and the relay text helpers on any bytes.
// Besides not crashing, a parsed document must write itself out so that
// reading that text back gives the same document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/ini_file.h"
#include "ini/ini_store.h"
#include "ini/relay_text.h"

namespace {

using namespace ltc::ini;

// The keys of the first section, each read through every kind.
void read_every_kind(const IniDocument& doc) {
  MemoryIniStore store;
  const auto pairs = doc.section("Identifiers");
  for (const auto& [key, value] : pairs) store.write("/case/relay.ini", "Identifiers", key, value);
  IniFile relay = make_ini(store, "/case", "relay.ini");
  for (const auto& [key, value] : pairs) {
    for (int kind = 1; kind <= 4; ++kind) relay.read(key, static_cast<ValueKind>(kind));
    (void)clean_text_field(value);
    (void)find_number(value, "x");
    (void)state_name_to_code(value);
    const auto quiet = [](const std::string&) {};
    const std::int16_t items = matrix_item_count(value, "", 0, true, quiet);
    for (int n = 0; n <= items + 1 && n < 64; ++n) (void)matrix_item(value, n, quiet);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const IniDocument doc = IniDocument::parse(bytes);
  const std::string text = doc.serialize();
  if (IniDocument::parse(text).serialize() != text) __builtin_trap();
  read_every_kind(doc);
  IniDocument changed = doc;
  changed.set("Identifiers", "LTC.Product", "Oriel Plus");
  if (changed.get("identifiers", "ltc.product") != std::optional<std::string>("Oriel Plus")) __builtin_trap();
  return 0;
}
