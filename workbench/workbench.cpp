/*
 * Puts the workbench's HTTP interface onto an httplib server. attach installs a pre-routing screen
 * that applies RequestCheck before any body is read, serves the page files from the workbench
 * folder, and registers JSON routes for the catalog, the command list, runs, saved cases and
 * comparisons. Each run is kept in runs_ under runs_mutex_ as a shared_ptr<const StoredRun> with
 * an increasing id, and at most kRunsKept of them are kept. Later requests for pages, PDFs, the
 * archive or a comparison find a run by that id. Saved cases go through library_ and engine runs
 * through runner_.
 */
#include "workbench/workbench.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "base/cp1252.h"
#include "workbench/catalog.h"
#include "workbench/case_request.h"

namespace ltc::workbench {
namespace {

// Runs kept for their pages and archives; older ones are dropped.
constexpr std::size_t kRunsKept = 32;

void send_json(httplib::Response& res, const std::string& json, int status = 200) {
  res.status = status;
  res.set_content(json, "application/json; charset=utf-8");
}

void send_error(httplib::Response& res, int status, const std::string& text) {
  send_json(res, "{\"error\":" + json_string(text) + "}", status);
}

// At most nine digits, so stoi cannot overflow; anything else gives 0, which the page and document
// checks below refuse.
int number_or_zero(const std::string& text) {
  if (text.empty() || text.size() > 9) return 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  return std::stoi(text);
}

std::string machine_name() {
  char name[256] = {};
  // The zeroed buffer and the size-1 length keep a terminator even if the name is cut off.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// A header given once; nullopt when absent or repeated.
std::optional<std::string_view> single_header(const httplib::Request& req, const char* name) {
  // A repeated header counts as absent, so a second Host or Origin cannot slip past the check.
  if (req.get_header_value_count(name) != 1) return std::nullopt;
  return std::string_view(req.headers.find(name)->second);
}

// The case text a changing request carries, read up to kMaxBodyBytes however
// the body comes (with a stated length or in chunks); nullopt when the
// request is answered already.
std::optional<std::string> read_case_text(const httplib::ContentReader& reader, httplib::Response& res) {
  std::string body;
  bool too_large = false;
  // Each piece goes to this callback, and returning false stops the reading. body.size() never
  // exceeds kMaxBodyBytes, so the subtraction cannot wrap: with 10 bytes of room left, a 20-byte
  // piece is too large.
  const bool read = reader([&](const char* data, std::size_t size) {
    too_large = size > kMaxBodyBytes - body.size();
    if (!too_large) body.append(data, size);
    return !too_large;
  });
  // httplib answers 413 itself for a stated length over the limit.
  if (too_large || res.status == 413) {
    send_error(res, 413, "The request body is larger than " + std::to_string(kMaxBodyBytes >> 20) + " MB.");
    return std::nullopt;
  }
  if (!read) {
    send_error(res, 400, "The request body could not be read.");
    return std::nullopt;
  }
  // Gives nullopt unless the body is a JSON object with the case text in "case".
  auto text = case_text_of_json(body);
  if (!text) send_error(res, 400, "The request body must be a JSON object with the case text in \"case\".");
  return text;
}

// Answers a request the check refuses, before its body is read.
httplib::Server::HandlerResponse screen(const RequestCheck& check, const httplib::Request& req,
                                        httplib::Response& res) {
  // httplib answers a request for several ranges with a part for each, far
  // more than the file: such a request gets the whole file, as if it had
  // asked for no range (the file handler reads the header). The request is
  // the server's own object, handed over as const.
  auto& request = const_cast<httplib::Request&>(req);
  const auto no_range = [&request] {
    request.ranges.clear();
    request.headers.erase("Range");
  };
  // A single range is still served as a range.
  if (request.ranges.size() > 1) no_range();
  const RequestHead head{req.method,
                         req.path,
                         single_header(req, "Host"),
                         single_header(req, "Origin"),
                         single_header(req, "Content-Type"),
                         single_header(req, "Content-Encoding")};
  const auto refusal = check.refusal(head);
  // Unhandled passes the request on to the normal routes.
  if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
  // A refusal is sent whole, never as a slice of its error body.
  no_range();
  send_error(res, refusal->status, std::string(refusal->reason));
  return httplib::Server::HandlerResponse::Handled;
}

std::string names_json(const std::vector<std::string>& names) {
  std::string out = "[";
  for (const auto& n : names) {
    if (out.size() > 1) out += ',';
    out += json_string(n);
  }
  return out + ']';
}

}  // namespace

// Page and document URLs use 1-based indexes that match the routes in attach; "zip" is empty when
// there is no archive.
std::string run_json(int id, const StoredRun& stored) {
  const EngineRun& r = stored.run;
  const std::string base = "/api/runs/" + std::to_string(id);
  std::string pages = "[";
  for (std::size_t i = 0; i < r.pages.size(); ++i) {
    if (pages.size() > 1) pages += ',';
    pages += json_string(base + "/pages/" + std::to_string(i + 1));
  }
  pages += ']';
  std::string pdfs = "[";
  for (std::size_t i = 0; i < r.pdfs.size(); ++i) {
    if (pdfs.size() > 1) pdfs += ',';
    pdfs += "{\"name\":" + json_string(r.pdfs[i].name) + ",\"url\":" + json_string(base + "/pdfs/" + std::to_string(i + 1)) +
            '}';
  }
  pdfs += ']';
  char seconds[32];
  // Three decimals: 1.23456 is written as "1.235".
  std::snprintf(seconds, sizeof seconds, "%.3f", r.seconds);
  return "{\"id\":" + std::to_string(id) + ",\"command\":" + json_string(stored.command) +
         ",\"exitStatus\":" + std::to_string(r.exit_status) + ",\"timedOut\":" + (r.timed_out ? "true" : "false") +
         ",\"failure\":" + json_string(r.failure) + ",\"stderr\":" + json_string(base::cp1252_to_utf8(r.stderr_text)) +
         ",\"seconds\":" + seconds + ",\"answer\":" + answer_json(parse_answer(r.relay_out, r.relay_upd)) +
         ",\"pages\":" + pages + ",\"pdfs\":" + pdfs + ",\"zip\":" + json_string(r.zip.empty() ? "" : base + "/case.zip") +
         '}';
}

// settings_ is read by the next two initializers, so it must be declared before runner_ and
// library_; members are initialized in declaration order.
Workbench::Workbench(Settings settings)
    : settings_(std::move(settings)),
      runner_(settings_.app_folder, settings_.max_runs, settings_.time_limit),
      library_(settings_.cases_folder) {}

// The caller gets its own shared_ptr, so the run stays alive for that caller even if keep drops it
// from runs_ meanwhile.
std::shared_ptr<const StoredRun> Workbench::stored_run(int id) const {
  std::lock_guard lock(runs_mutex_);
  const auto it = runs_.find(id);
  return it == runs_.end() ? nullptr : it->second;
}

int Workbench::keep(std::shared_ptr<const StoredRun> run) {
  std::lock_guard lock(runs_mutex_);
  // Ids only increase, so a dropped id is never handed out again.
  const int id = next_run_id_++;
  runs_.emplace(id, std::move(run));
  while (runs_.size() > kRunsKept) runs_.erase(runs_.begin());
  return id;
}

int bind_exclusively(httplib::Server& server, const std::string& address, int port) {
  // httplib's default sets SO_REUSEPORT, with which a second server listens
  // on the same port and takes part of the requests meant for the first.
  // SO_REUSEADDR alone still lets a restart bind while old connections linger.
  server.set_socket_options([](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // httplib returns the chosen port, or -1 on failure.
  if (port == 0) return server.bind_to_any_port(address);
  return server.bind_to_port(address, port) ? port : -1;
}

void Workbench::attach(httplib::Server& server, const Listener& listener) {
  server.set_payload_max_length(kMaxBodyBytes);
  // One request per connection: a refused request's body is never read, so
  // it must not be taken for the next request.
  server.set_keep_alive_max_count(1);
  server.set_pre_routing_handler(
      [check = RequestCheck(listener, machine_name())](const httplib::Request& req, httplib::Response& res) {
        return screen(check, req, res);
      });
  server.set_mount_point("/", (std::filesystem::path(settings_.app_folder) / "workbench").string());

  server.Get("/api/catalog", [this](const httplib::Request& req, httplib::Response& res) {
    // Without an agent parameter the catalog is read for "LTC"; the text is converted to
    // Windows-1252 for the database.
    const std::string agent = req.has_param("agent") ? req.get_param_value("agent") : "LTC";
    send_json(res, catalog_json(read_catalog(settings_.app_folder, base::utf8_to_cp1252(agent))));
  });

  server.Get("/api/commands", [](const httplib::Request&, httplib::Response& res) {
    std::vector<std::string> names;
    for (const auto& c : kCommands) names.emplace_back(c.name);
    send_json(res, names_json(names));
  });

  // Changes read their bodies themselves, so the limit holds however a body comes.
  server.Post("/api/run", [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
    // The command is checked before the body is read, so an unknown command costs no body reading.
    const auto command = command_named(req.get_param_value("command"));
    if (!command) return send_error(res, 400, "Unknown command.");
    const auto text = read_case_text(reader, res);
    if (!text) return;
    auto stored = std::make_shared<StoredRun>();
    stored->command = std::string(command->name);
    // The JSON case text is parsed and turned into relay.ini bytes, which are stored with the run.
    stored->relay_ini = relay_ini_bytes(parse_case_text(*text));
    // This handler thread blocks while it waits for a slot and then for the engine.
    stored->run = runner_.run(*command, stored->relay_ini);
    const int id = keep(stored);
    send_json(res, run_json(id, *stored));
  });

  server.Get(R"(/api/runs/(\d+)/pages/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    // An unknown id gives nullptr, and pages are numbered from 1, so every bad reference ends in
    // 404.
    const auto run = stored_run(number_or_zero(req.matches[1]));
    const int page = number_or_zero(req.matches[2]);
    if (!run || page < 1 || static_cast<std::size_t>(page) > run->run.pages.size())
      return send_error(res, 404, "No such page.");
    res.set_content(run->run.pages[static_cast<std::size_t>(page - 1)].bytes, "image/png");
  });

  server.Get(R"(/api/runs/(\d+)/pdfs/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto run = stored_run(number_or_zero(req.matches[1]));
    const int n = number_or_zero(req.matches[2]);
    if (!run || n < 1 || static_cast<std::size_t>(n) > run->run.pdfs.size())
      return send_error(res, 404, "No such document.");
    res.set_content(run->run.pdfs[static_cast<std::size_t>(n - 1)].bytes, "application/pdf");
  });

  server.Get(R"(/api/runs/(\d+)/case.zip)", [this](const httplib::Request& req, httplib::Response& res) {
    const auto run = stored_run(number_or_zero(req.matches[1]));
    if (!run || run->run.zip.empty()) return send_error(res, 404, "No such run.");
    res.set_header("Content-Disposition",
                   "attachment; filename=\"ostrel-case-" + std::string(req.matches[1]) + ".zip\"");
    res.set_content(run->run.zip, "application/zip");
  });

  server.Get("/api/cases", [this](const httplib::Request&, httplib::Response& res) {
    send_json(res, names_json(library_.names()));
  });

  server.Get(R"(/api/cases/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (!valid_case_name(name)) return send_error(res, 400, "Case names are 1 to 64 letters, digits, blanks, _ . -");
    const auto ini = library_.relay_ini(name);
    if (!ini) return send_error(res, 404, "No saved case of that name.");
    res.set_content(base::cp1252_to_utf8(*ini), "text/plain; charset=utf-8");
  });

  server.Post(R"(/api/cases/([^/]+))", [this](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
    const std::string name = req.matches[1];
    if (!valid_case_name(name)) return send_error(res, 400, "Case names are 1 to 64 letters, digits, blanks, _ . -");
    const auto text = read_case_text(reader, res);
    if (!text) return;
    std::string out, upd;
    // An unknown or dropped run id saves the case without engine output.
    if (req.has_param("run")) {
      if (const auto run = stored_run(number_or_zero(req.get_param_value("run")))) {
        out = run->run.relay_out;
        upd = run->run.relay_upd;
      }
    }
    try {
      // false means the name belongs to something other than a saved case; exceptions from saving
      // become a 500.
      if (!library_.save(name, relay_ini_bytes(parse_case_text(*text)), out, upd))
        return send_error(res, 403, "That name is taken by something other than a saved case.");
    } catch (const std::exception& e) {
      return send_error(res, 500, std::string("The case could not be saved: ") + e.what());
    }
    send_json(res, names_json(library_.names()));
  });

  server.Get("/api/compare", [this](const httplib::Request& req, httplib::Response& res) {
    // Each side is "case:<name>" or "run:<id>".
    const auto side = [this](const std::string& ref) -> std::optional<Answer> {
      if (ref.starts_with("case:")) return library_.answer(ref.substr(5));
      if (ref.starts_with("run:")) {
        if (const auto run = stored_run(number_or_zero(ref.substr(4))))
          return parse_answer(run->run.relay_out, run->run.relay_upd);
      }
      return std::nullopt;
    };
    const auto first = side(req.get_param_value("a"));
    const auto second = side(req.get_param_value("b"));
    // A missing parameter, an unknown prefix, a case that is not found or a dropped run all end
    // here.
    if (!first || !second) return send_error(res, 404, "Choose two saved cases or runs to compare.");
    send_json(res, comparison_json(compare_answers(*first, *second)));
  });
}

}  // namespace ltc::workbench
