#include "batch/batch_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include "base/errors.h"
#include "batch/csv.h"
#include "batch/csv_rows.h"
#include "batch/json_lines.h"
#include "batch/worksheet.h"
#include "plans/plan_tables.h"

namespace ltc::batch {
namespace {

// Cases read before the threads start on them: large enough to keep both
// cores busy, small enough that memory stays flat.
constexpr std::size_t kCasesPerJob = 256;

// One case of a block. The reading thread fills in its line; the job that
// answers it parses it, answers it and frees what it parsed, so that memory
// is given back by the thread that took it.
struct Item {
  std::size_t line = 0;
  // A JSON line is read as text and parsed by the job that prices it.
  std::string text;
  std::optional<std::variant<CaseRequest, LineError>> input;
  std::string answer;
  bool error = false;  // the line was not a case
};

class Reader {
 public:
  // Throws base::PlatformError when the CSV header cannot be read.
  Reader(std::istream& in, const BatchOptions& options) : in_(in), options_(options) {
    if (options.input != Format::csv) return;
    rows_.emplace(in_);
    if (rows_->next(row_)) {
      if (!row_.error.empty()) throw base::PlatformError("The header row cannot be read. " + row_.error);
      header_ = std::move(row_.fields);
    }
  }

  bool next(Item& item) {
    if (rows_) {
      if (!rows_->next(row_)) return false;
      item.line = row_.line;
      if (row_.error.empty()) {
        item.input = case_from_row(header_, row_.fields, options_.default_command);
      } else {
        item.input = LineError{std::move(row_.error), std::nullopt};
      }
      return true;
    }
    std::string text = std::move(item.text);
    while (std::getline(in_, text)) {
      ++count_;
      if (count_ == 1) skip_byte_order_mark(text);
      if (!text.empty() && text.back() == '\r') text.pop_back();
      // Blank lines separate nothing and answer nothing.
      if (is_blank_line(text)) continue;
      item.line = count_;
      item.text = std::move(text);
      item.input.reset();
      return true;
    }
    return false;
  }

  std::uintmax_t bytes() const {
    const auto pos = in_.tellg();
    return pos < 0 ? 0 : static_cast<std::uintmax_t>(pos);
  }

 private:
  std::istream& in_;
  const BatchOptions& options_;
  std::optional<CsvRowReader> rows_;  // CSV input only
  CsvRow row_;
  std::vector<std::string> header_;
  std::size_t count_ = 0;
};

std::string csv_answer(const Item& item, const std::vector<std::string>& fields, const CaseAnswer* answer) {
  const auto* request = std::get_if<CaseRequest>(&*item.input);
  const auto* error = std::get_if<LineError>(&*item.input);
  std::vector<std::string> cells;
  cells.reserve(fields.size());
  for (const auto& f : fields) cells.push_back(answer_cell(f, item.line, request, answer, error));
  return csv_record(cells);
}

// What each job keeps from case to case.
struct Job {
  LineParser parser;  // keeps its buffers
  CaseStore store;    // keeps the room of the case's files
  CaseAnswer answer;  // keeps the room of its texts
};

void answer(Item& item, Job& job, const BatchSettings& settings, const BatchOptions& options,
            const std::vector<std::string>& fields, const plans::SharedPlans& shared) {
  if (!item.input) item.input = job.parser.parse(item.text);
  item.error = std::holds_alternative<LineError>(*item.input);
  if (item.error) {
    const auto& error = std::get<LineError>(*item.input);
    item.answer = options.output == Format::csv ? csv_answer(item, fields, nullptr) : error_line(item.line, error);
  } else {
    const auto& request = std::get<CaseRequest>(*item.input);
    const bool explain = options.explain || request.explain;
    Worksheet worksheet;
    run_case_into(job.answer, request.c, settings, explain ? &worksheet : nullptr, shared, job.store);
    if (options.output == Format::csv) {
      item.answer = csv_answer(item, fields, &job.answer);
    } else {
      // Written into the room the item's earlier answers left.
      item.answer.clear();
      append_answer_line(item.answer, item.line, request, job.answer,
                         explain ? worksheet_json(worksheet) : std::string());
    }
  }
  item.input.reset();
}

// Threads that live as long as the batch and take each block in turn, so
// that each keeps its own heap in the allocator from block to block. The
// calling thread is one of the jobs: it joins them on each block once it
// has written the block before and read the block after. Two meetings a
// block: one starts the threads on it, one tells that every thread is done
// with it.
class Crew {
 public:
  // `size` threads besides the calling one; thread t does work(t + 1).
  Crew(std::size_t size, std::function<void(std::size_t)> work)
      : work_(std::move(work)), meet_(static_cast<std::ptrdiff_t>(size + 1)) {
    for (std::size_t t = 0; t < size; ++t) {
      threads_.emplace_back([this, t] {
        for (;;) {
          meet_.arrive_and_wait();
          if (finished_) return;
          work_(t + 1);
          meet_.arrive_and_wait();
        }
      });
    }
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  // Also when the calling thread leaves early: the threads finish the block
  // they have, then stop.
  ~Crew() {
    if (threads_.empty()) return;
    if (working_) wait();
    finished_ = true;
    meet_.arrive_and_wait();
  }

  void start() {
    if (threads_.empty()) return;
    meet_.arrive_and_wait();
    working_ = true;
  }
  void wait() {
    if (threads_.empty()) return;
    meet_.arrive_and_wait();
    working_ = false;
  }

 private:
  std::function<void(std::size_t)> work_;
  std::barrier<> meet_;
  bool finished_ = false;  // set between meetings, read after one
  bool working_ = false;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

}  // namespace

BatchTotals run_batch(std::istream& in, std::ostream& out, const BatchSettings& settings, const BatchOptions& options) {
  const std::size_t jobs = static_cast<std::size_t>(std::max(1, options.jobs));
  const std::vector<std::string> fields = options.fields.empty() ? default_csv_fields() : options.fields;
  // A CSV header that cannot be read ends the batch before any answer.
  Reader reader(in, options);
  if (options.output == Format::csv) out << csv_record(fields) << '\n';
  BatchTotals totals;
  // The plan tables are loaded by the first case that needs them and read
  // by every later one; each job keeps its own connection open. A database
  // that cannot be opened is left to each case to report.
  // Each job reads them through a front of its own, so the jobs do not take
  // turns at one lock at every case.
  plans::PlanRowsCache tables;
  std::vector<std::unique_ptr<plans::PlanRowsCache>> fronts(jobs);
  std::vector<plans::SharedPlans> shared(jobs);
  // Each job parses its own lines and runs its cases in its own store.
  std::vector<Job> job_state(jobs);
  for (std::size_t job = 0; job < jobs; ++job) {
    plans::PlanTables opened;
    if (plans::open_database(opened, settings.settings.app_path).empty()) {
      shared[job].database = std::move(opened.db);
      shared[job].database->read_in_one_transaction();
    }
    fronts[job] = std::make_unique<plans::PlanRowsCache>(tables);
    shared[job].tables = fronts[job].get();
  }
  // Three blocks turn round: while the jobs price one, this thread writes
  // the answers of the one before and reads the one after, then prices
  // with them.
  std::array<std::vector<Item>, 3> blocks;
  for (auto& b : blocks) b.resize(kCasesPerJob * jobs);
  bool exhausted = false;
  const auto read_block = [&](std::vector<Item>& items) {
    std::size_t n = 0;
    while (!exhausted && n < items.size()) {
      if (reader.next(items[n])) {
        ++n;
      } else {
        exhausted = true;
      }
    }
    return n;
  };
  const auto write_block = [&](const std::vector<Item>& items, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      out << items[i].answer << '\n';
      if (items[i].error) ++totals.errors;
    }
    totals.cases += n;
    if (n > 0 && options.progress) options.progress(totals.cases, reader.bytes());
  };
  std::vector<Item>* pricing = &blocks[0];
  std::vector<Item>* written = &blocks[1];
  std::vector<Item>* following = &blocks[2];
  std::size_t n = read_block(*pricing);
  std::size_t done = 0;  // answers of `written` not yet out
  std::atomic<std::size_t> next{0};
  const auto work = [&](std::size_t job) {
    std::vector<Item>& items = *pricing;
    for (std::size_t i = next++; i < n; i = next++)
      answer(items[i], job_state[job], settings, options, fields, shared[job]);
  };
  Crew crew(jobs - 1, work);
  while (n > 0) {
    next = 0;
    crew.start();
    write_block(*written, done);
    const std::size_t count = read_block(*following);
    work(0);
    crew.wait();
    done = n;
    n = count;
    std::swap(written, pricing);
    std::swap(pricing, following);
  }
  write_block(*written, done);
  out.flush();
  return totals;
}

}  // namespace ltc::batch
