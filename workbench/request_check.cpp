/*
 * Decides for each request, from its head alone, whether the workbench serves it. The constructor
 * fixes the names that identify the listener. For a wildcard address these are localhost, the
 * machine name and any IP literal. Otherwise they are the address itself, bracketed for IPv6, plus
 * the loopback names when the address is loopback. refusal checks Host, control characters in the
 * path, method, route, Origin, Content-Encoding and Content-Type in that order and returns the
 * first rule that fails.
 */
#include "workbench/request_check.h"

#include <arpa/inet.h>

#include <algorithm>

#include "base/text.h"
#include "workbench/options.h"

namespace ltc::workbench {
namespace {

bool ip_literal(std::string_view name) {
  unsigned char address[16];
  // The bracketed form is parsed as IPv6 and anything else only as IPv4, so a bare IPv6 literal
  // does not match.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    return ::inet_pton(AF_INET6, std::string(name.substr(1, name.size() - 2)).c_str(), address) == 1;
  }
  return ::inet_pton(AF_INET, std::string(name).c_str(), address) == 1;
}

// The targets of the two changing routes: "/api/run" and "/api/cases/<name>".
bool takes_changes(std::string_view path) {
  constexpr std::string_view kCases = "/api/cases/";
  if (path == "/api/run") return true;
  // Exactly one segment must follow: "/api/cases/" alone and "/api/cases/a/b" are both refused.
  return path.starts_with(kCases) && path.size() > kCases.size() &&
         path.find('/', kCases.size()) == std::string_view::npos;
}

// "application/json; charset=utf-8" -> "application/json".
std::string_view media_type(std::string_view content_type) {
  return base::trimmed(content_type.substr(0, content_type.find(';')));
}

}  // namespace

RequestCheck::RequestCheck(Listener listener, std::string_view machine_name) : port_(listener.port) {
  const std::string& address = listener.address;
  if (address.empty() || address == "0.0.0.0" || address == "::") {
    any_address_ = true;
    names_.emplace_back("localhost");
    if (!machine_name.empty()) names_.emplace_back(machine_name);
    return;
  }
  // Bracketed so that it compares equal to the form a Host header carries.
  names_.push_back(address.find(':') != std::string::npos ? "[" + address + "]" : address);
  if (is_loopback(address)) {
    for (const char* name : {"localhost", "127.0.0.1", "[::1]"}) names_.emplace_back(name);
  }
}

bool RequestCheck::host_allowed(std::string_view host) const {
  std::string_view name = host;
  std::string_view port;
  // Splits off the port, colon included: "[::1]:8765" gives "[::1]" and ":8765", and
  // "localhost:8765" gives "localhost" and ":8765".
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    name = host.substr(0, close + 1);
    port = host.substr(close + 1);
  } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon);
  }
  // A browser leaves out the port only when it is the default one.
  if (port.empty() ? port_ != 80 : port != ":" + std::to_string(port_)) return false;
  if (name.empty()) return false;
  if (std::any_of(names_.begin(), names_.end(), [&](const std::string& n) { return base::iequals(n, name); }))
    return true;
  // With a wildcard listener, any IPv4 or bracketed IPv6 literal is taken; other names must be
  // localhost or the machine name.
  return any_address_ && ip_literal(name);
}

std::optional<Refusal> RequestCheck::refusal(const RequestHead& head) const {
  // single_header gives nullopt for a missing or repeated Host, so both are refused.
  if (!head.host || !host_allowed(*head.host))
    return Refusal{403, "This workbench answers only at the address it listens on."};
  if (std::any_of(head.path.begin(), head.path.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return Refusal{400, "The path holds a control character."};
  // Reads are served once the host and path checks pass.
  if (head.method == "GET" || head.method == "HEAD") return std::nullopt;
  if (head.method != "POST") return Refusal{405, "The workbench takes only GET, HEAD and POST requests."};
  if (!takes_changes(head.path)) return Refusal{404, "Nothing here takes a change."};
  // The page's own origin names the same host and port as the request.
  if (head.origin && !base::iequals(*head.origin, "http://" + std::string(*head.host)))
    return Refusal{403, "Changes are taken only from the workbench's own page."};
  // A Content-Encoding of "identity" is the only one accepted.
  if (head.content_encoding && !base::iequals(base::trimmed(*head.content_encoding), "identity"))
    return Refusal{415, "The request body must not be compressed."};
  // Parameters such as charset are ignored; a missing Content-Type is refused.
  if (!head.content_type || !base::iequals(media_type(*head.content_type), "application/json"))
    return Refusal{415, "The request body must be JSON (Content-Type: application/json)."};
  return std::nullopt;
}

}  // namespace ltc::workbench
