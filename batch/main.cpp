// ostrel-batch: many cases in one process. See docs/batch.md.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ltc::batch::batch_main(args, ::isatty(STDERR_FILENO) != 0);
}
