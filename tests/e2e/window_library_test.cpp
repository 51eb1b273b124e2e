// What the dynamic loader maps during a run (LD_DEBUG=files lists every
// object it loads, those opened on demand included): calculation and host
// runs never load the window toolkit, even with a display present.
#include <gtest/gtest.h>

#include "tests/e2e/case_runner.h"

namespace ltc::e2e {
namespace {

GoldenCaseFolder golden_case(const std::string& name) {
  for (const GoldenCaseFolder& c : discover_cases(OSTREL_CASES_DIR)) {
    if (c.name == name || c.name.starts_with(name + "__")) return c;  // a case with variants: its first
  }
  ADD_FAILURE() << "no golden case " << name;
  return {};
}

bool loaded(const std::string& loader_trace, const std::string& object) {
  return loader_trace.find("file=" + object) != std::string::npos ||
         loader_trace.find("/" + object) != std::string::npos;
}

TEST(WindowLibrary, CalculationAndHostRunsNeverLoadIt) {
  struct Case {
    std::string golden;
    std::string display;
    bool renders;  // the rendering module must show up: the trace sees modules opened on demand
  };
  const Case cases[] = {
      {"case_reading", "", false},    // -CALCLTC
      {"case_reading", ":7", false},  // -CALCLTC with a display
      {"groupcalc_is_calcltc", ":7", false},
      {"illustration_host", ":7", true},  // host illustration: EMF pages, no window
  };
  for (const Case& c : cases) {
    GoldenCaseFolder golden = golden_case(c.golden);
    golden.env["LD_DEBUG"] = "files";
    golden.env["DISPLAY"] = c.display;
    golden.env["WAYLAND_DISPLAY"] = "";
    const CaseResult result = run_case(golden, OSTREL_BUILT_APP_DIR);
    EXPECT_EQ(result.exit_status, 0) << c.golden;
    ASSERT_TRUE(loaded(result.stderr_text, "libc.so.6")) << c.golden << ": no loader trace";
    EXPECT_EQ(loaded(result.stderr_text, "ostrel_render.so"), c.renders) << c.golden;
    EXPECT_FALSE(loaded(result.stderr_text, "libgtk-3.so")) << c.golden << " " << c.display;
    EXPECT_FALSE(loaded(result.stderr_text, "libgdk-3.so")) << c.golden << " " << c.display;
    EXPECT_FALSE(loaded(result.stderr_text, "ostrel_preview.so")) << c.golden << " " << c.display;
  }
}

}  // namespace
}  // namespace ltc::e2e
