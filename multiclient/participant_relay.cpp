/*
 * Gives each participant of an employer case its own view of the relay's "Identifiers" section.
 * ParticipantValues is built once from that section, upper-casing keys and splitting every value
 * that holds the matrix separator into trimmed per-participant items. values_of then yields, for
 * participant n and a design, the values that must replace the file's. A ParticipantStore built
 * over the run's store with those values answers reads of that section in that file from them and
 * passes every other call through. install_participant_reader makes the case context read the
 * participant's client or partner with the policy-tab keys, minus the two insured-naming texts.
 */
#include "multiclient/participant_relay.h"

#include "base/text.h"
#include "hostmap/fill_client.h"
#include "ini/relay_text.h"

namespace ltc::multiclient {
namespace {

// Every separator starts a new item, so a trailing separator adds an empty last item:
// "a<sep>b<sep>" gives "a", "b", "".
std::vector<std::string> split_items(std::string_view matrix) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const auto sep = matrix.find(ini::kMatrixSeparator, start);
    const auto item = matrix.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    items.push_back(base::trim(std::string(item)));
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  return items;
}

// A copy of the given policy-tab keys with the period and benefit-maximum texts no longer naming
// the insured; both copies are built at compile time.
constexpr hostmap::InsuredKeys participant_keys(hostmap::InsuredKeys keys) {
  keys.period_texts_name_insured = false;
  keys.benefit_max_texts_name_insured = false;
  return keys;
}
constexpr hostmap::InsuredKeys kParticipantClient = participant_keys(hostmap::kPolicyTabClient);
constexpr hostmap::InsuredKeys kParticipantPartner = participant_keys(hostmap::kPolicyTabPartner);

}  // namespace

void install_participant_reader(hostmap::CaseContext& ctx) {
  // The lambda keeps a reference to `ctx`, which must outlive every call; `who` 2 reads the
  // partner and any other value the client.
  ctx.multi_client_member = [&ctx](int who, model::Insured& record) {
    if (who == 2) {
      hostmap::read_partner_pass(ctx, record, kParticipantPartner);
    } else {
      hostmap::read_client_pass(ctx, record, kParticipantClient);
    }
  };
}

ParticipantValues::ParticipantValues(const std::vector<std::pair<std::string, std::string>>& section) {
  for (const auto& [key, value] : section) {
    const std::string upper = base::upper(key);
    // Keys are stored upper-cased so that lookups ignore case; when a key repeats, the later pairs
    // are dropped.
    if (plain_.contains(upper)) continue;  // the first of a repeated key counts
    plain_.emplace(upper, value);
    // A matrix key stays in `plain_` too, but item() checks `matrices_` first, so its whole text
    // is never returned for it.
    if (value.find(ini::kMatrixSeparator) != std::string::npos) matrices_.emplace(upper, split_items(value));
  }
}

std::optional<std::string> ParticipantValues::item(std::string_view key, int n) const {
  if (const auto m = matrices_.find(key); m != matrices_.end()) {
    // A participant past the last item, or an n below 1 (whose index wraps to a huge value), gets
    // an empty string rather than nullopt, so a matrix key counts as present for every
    // participant.
    const auto index = static_cast<std::size_t>(n - 1);
    return index < m->second.size() ? m->second[index] : std::string();
  }
  if (const auto p = plain_.find(key); p != plain_.end()) return p->second;
  return std::nullopt;
}

RelayValues ParticipantValues::values_of(int n, Design design) const {
  RelayValues values;
  // Only matrix keys go in; plain keys are the same for every participant and are left to be read
  // from the file.
  for (const auto& [key, items] : matrices_) {
    const auto index = static_cast<std::size_t>(n - 1);
    values.emplace(key, index < items.size() ? items[index] : std::string());
  }
  if (design == Design::a) return values;
  // A design the host did not fill in reads empty, never as design A.
  for (const std::string_view key : design_keys()) {
    const std::string base_key = base::upper(key);
    // The design's twin, key plus design_suffix(design), overwrites the base key even when that
    // key is a matrix filled in above; a missing twin yields "".
    values[base_key] = item(base_key + std::string(design_suffix(design)), n).value_or("");
  }
  return values;
}

std::string ParticipantValues::value_of(std::string_view key, int n) const {
  // Design A only: the design keys' twins are not consulted here.
  return item(base::upper(key), n).value_or("");
}

bool ParticipantValues::is_matrix(std::string_view key) const { return matrices_.contains(base::upper(key)); }

bool ParticipantStore::is_relay_section(std::string_view path, std::string_view section) const {
  // The path must match exactly, while the section name ignores case.
  return path == relay_file_ && base::iequals(section, "Identifiers");
}

std::string ParticipantStore::read(std::string_view path, std::string_view section, std::string_view key,
                                   std::string_view fallback) {
  if (is_relay_section(path, section)) {
    // A key without a participant value falls through to the base store, so it reads the file's
    // own value or `fallback`.
    if (const auto it = values_.find(base::upper(key)); it != values_.end()) return it->second;
  }
  return base_.read(path, section, key, fallback);
}

std::vector<std::pair<std::string, std::string>> ParticipantStore::read_section(std::string_view path,
                                                                                std::string_view section) {
  // Only keys already present in the file are replaced; a participant value with no key in the
  // file is not added to the pairs.
  auto pairs = base_.read_section(path, section);
  if (!is_relay_section(path, section)) return pairs;
  for (auto& [key, value] : pairs) {
    if (const auto it = values_.find(base::upper(key)); it != values_.end()) value = it->second;
  }
  return pairs;
}

}  // namespace ltc::multiclient
