// ostrel-workbench: a local web page that plays the host for testers,
// support staff and trainers.
#include <httplib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/files.h"
#include "workbench/options.h"
#include "workbench/workbench.h"

int main(int argc, char** argv) {
  using namespace ltc::workbench;
  // The executable's folder serves as the application folder; parse_options also reads
  // OSTREL_WORKBENCH_CASES.
  const ParsedOptions options = parse_options(argc, argv, ltc::base::executable_folder());
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n%s", options.error.c_str(), std::string(kUsage).c_str());
    // Exit status 2 marks a command-line error; 1 marks a failure to listen or to serve.
    return 2;
  }
  if (options.help) {
    std::fputs(std::string(kUsage).c_str(), stdout);
    return 0;
  }
  // A non-loopback address only warns; the server still starts.
  if (!is_loopback(options.address)) {
    std::fprintf(stderr,
                 "Warning: listening on %s lets other machines run the engine and read saved cases.\n",
                 options.address.c_str());
  }
  httplib::Server server;
  // Binding comes before the Workbench is built, so the request check learns the real port even
  // when port 0 picked one.
  const int port = bind_exclusively(server, options.address, options.port);
  if (port < 0) {
    const int error = errno;
    std::fprintf(stderr, "Cannot listen on %s port %d: %s.\n", options.address.c_str(), options.port,
                 error == EADDRINUSE ? "the port is in use" : std::strerror(error));
    return 1;
  }
  Workbench workbench(options.settings);
  workbench.attach(server, {options.address, port});
  // IPv6 addresses need brackets in a URL.
  const std::string host = options.address.find(':') != std::string::npos ? "[" + options.address + "]" : options.address;
  std::printf("Ostrel workbench: http://%s:%d/\n", host.c_str(), port);
  std::fflush(stdout);
  // Blocks while serving.
  return server.listen_after_bind() ? 0 : 1;
}
