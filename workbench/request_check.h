// Which requests the workbench serves. A web page elsewhere can make the
// user's browser send requests here: only requests naming the address the
// workbench listens on are served (a page on a rebinding domain names its
// own), and changes are taken only from the workbench's own page, with a
// JSON body, which a browser never sends across sites without asking first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ltc::workbench {

// Where the server listens: the address as given on the command line and
// the port it was bound to.
struct Listener {
  std::string address;
  int port = 0;
};

// What the check reads of a request: the method, the decoded path, and the
// headers it looks at (nullopt when a header is absent).
struct RequestHead {
  std::string_view method;
  std::string_view path;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> content_type;
  std::optional<std::string_view> content_encoding;
};

struct Refusal {
  int status;
  std::string_view reason;
};

class RequestCheck {
 public:
  // `machine_name` is also taken as a host name when the listener takes
  // every address (0.0.0.0 or ::); a loopback listener takes localhost,
  // 127.0.0.1 and [::1] as well as its own address.
  explicit RequestCheck(Listener listener, std::string_view machine_name = {});

  // Why the request is refused, or nullopt when it is served. GET and HEAD
  // read; POST changes and goes only to /api/run or /api/cases/<name>;
  // other methods are refused. A change without an Origin comes from a
  // program, never from a browser, and is taken.
  std::optional<Refusal> refusal(const RequestHead& head) const;

  // "name:port" (or "name" on port 80) naming this listener.
  bool host_allowed(std::string_view host) const;

 private:
  int port_;
  std::vector<std::string> names_;  // IPv6 addresses in brackets
  bool any_address_ = false;        // every IP literal names this listener
};

}  // namespace ltc::workbench
