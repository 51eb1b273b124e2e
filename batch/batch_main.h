// The program ostrel-batch apart from main(): options, files, progress and
// the printed worksheet.
#pragma once

#include <string>
#include <vector>

namespace ltc::batch {

// Exit status: 0 when every case was answered (error lines included), 1 when
// a case line was answered with an error, 2 when the batch could not run.
int batch_main(const std::vector<std::string>& args, bool progress_on_terminal);

}  // namespace ltc::batch
