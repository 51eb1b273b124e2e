/*
 * Turns the batch program's argument list into a CommandLine, or into the one error text to show
 * for the first argument that fails. The loop reads the arguments once, from left to right. An
 * option that takes a value reads the next argument through the value lambda, which also moves the
 * loop past it. Checks that involve more than one option run only after the loop, as do the input
 * and output formats that fall back to the file names.
 */
#include "batch/options.h"

#include <charconv>

#include "base/text.h"

namespace ltc::batch {
namespace {

// Names are compared without regard to case, and both "json" and "jsonl" mean JSON Lines.
std::optional<Format> format_named(std::string_view name) {
  if (base::iequals(name, "jsonl") || base::iequals(name, "json")) return Format::json_lines;
  if (base::iequals(name, "csv")) return Format::csv;
  return std::nullopt;
}

// Only a name longer than four bytes that ends in ".csv", in any case, is CSV: "a.CSV" is CSV,
// while ".csv" alone, "-" and the empty name (standard input or output) are JSON Lines.
Format format_of_file(const std::string& path) {
  return path.size() > 4 && base::iequals(std::string_view(path).substr(path.size() - 4), ".csv") ? Format::csv
                                                                                                  : Format::json_lines;
}

std::vector<std::string> split_fields(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The `<=` lets the loop visit the field after the last comma; when no comma is left, start
  // becomes size + 1 and the loop ends. Blank fields are dropped, so " a,,b ," gives a and b.
  while (start <= text.size()) {
    auto comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string field = base::trim(text.substr(start, comma - start));
    if (!field.empty()) out.push_back(field);
    start = comma + 1;
  }
  return out;
}

}  // namespace

const char* const kUsage =
    "Usage: ostrel-batch [options] [INPUT]\n"
    "Prices the cases of INPUT (JSON Lines or CSV; standard input when absent or \"-\")\n"
    "and writes one answer per case, in input order.\n"
    "  -o, --output FILE   answers to FILE (standard output when absent or \"-\")\n"
    "  -j, --jobs N        price on N threads (default 1)\n"
    "  --explain           add each case's calculation worksheet to its answer\n"
    "  --pdf FILE          with --explain: print the first case's worksheet to FILE\n"
    "  --in jsonl|csv      input format (default: from the file name, else jsonl)\n"
    "  --out jsonl|csv     output format (default: from the file name, else jsonl)\n"
    "  --fields A,B,...    CSV answer columns\n"
    "  --command CODE      command of CSV rows without a \"command\" column\n"
    "  --version           print the version\n";

std::variant<CommandLine, std::string> parse_command_line(const std::vector<std::string>& args) {
  CommandLine line;
  std::optional<Format> in_format, out_format;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the for loop does not read it again as an argument; at the last
    // argument it returns nullopt and moves nothing.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "-h" || a == "--help") {
      line.help = true;
    } else if (a == "--version") {
      line.version = true;
    } else if (a == "--explain") {
      line.options.explain = true;
    } else if (a == "-o" || a == "--output" || a == "--pdf" || a == "-j" || a == "--jobs" || a == "--in" ||
               a == "--out" || a == "--fields" || a == "--command") {
      // The next argument is taken even if it starts with '-', so "-o -" names standard output.
      const auto v = value();
      if (!v) return "The option " + a + " needs a value.";
      if (a == "-o" || a == "--output") {
        line.output = *v;
      } else if (a == "--pdf") {
        line.pdf = *v;
      } else if (a == "-j" || a == "--jobs") {
        int jobs = 0;
        const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), jobs);
        // The whole value must be digits: "4x", "" and " 4" fail, as do 0 and 257.
        if (ec != std::errc{} || end != v->data() + v->size() || jobs < 1 || jobs > 256) {
          return "The number of jobs \"" + *v + "\" is not a whole number from 1 to 256.";
        }
        line.options.jobs = jobs;
      } else if (a == "--in" || a == "--out") {
        const auto f = format_named(*v);
        if (!f) return "Unknown format \"" + *v + "\": use jsonl or csv.";
        (a == "--in" ? in_format : out_format) = f;
      } else if (a == "--fields") {
        line.options.fields = split_fields(*v);
      } else {
        // A later --command replaces an earlier one.
        line.options.default_command = parse_command(*v);
        if (!line.options.default_command) return "Unknown command \"" + *v + "\".";
      }
    } else if (a.size() > 1 && a[0] == '-') {
      return "Unknown option " + a + ".";
    } else if (line.input.empty()) {
      line.input = a;
    } else {
      return "Only one input file may be given.";
    }
  }
  // Checked after the loop, so --pdf may come before or after --explain.
  if (!line.pdf.empty() && !line.options.explain) return "--pdf prints a worksheet: give --explain as well.";
  // An explicit --in or --out wins; otherwise the format comes from the file name.
  line.options.input = in_format.value_or(format_of_file(line.input));
  line.options.output = out_format.value_or(format_of_file(line.output));
  return line;
}

}  // namespace ltc::batch
