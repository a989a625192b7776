/*
 * Formats and prints a text progress bar. progress_line builds one line from a label, a count and
 * a total. ConsoleProgressBar prints a new line through log::console when it is built and after
 * each advance.
 */
#include "core/translate/progress_bar.h"

#include <cstdio>

#include "core/log/console.h"

namespace vantorell::translate {

std::string progress_line(const std::string& label, std::size_t done, std::size_t total) {
    // Without a total only the count is shown, which also avoids dividing by zero.
    if (total == 0) return label + ": " + std::to_string(done) + "it";
    constexpr std::size_t kWidth = 10;
    // Both values truncate: 1 of 3 gives 33% and 3 of the 10 cells filled.
    const std::size_t percent = done * 100 / total;
    const std::size_t filled = done * kWidth / total;
    char pct[8];
    std::snprintf(pct, sizeof pct, "%3zu", percent);
    std::string bar;
    for (std::size_t i = 0; i < kWidth; ++i) bar += i < filled ? "█" : " ";
    return label + ": " + pct + "%|" + bar + "| " + std::to_string(done) + "/" +
           std::to_string(total);
}

ConsoleProgressBar::ConsoleProgressBar(std::string label, std::size_t total)
    : label_(std::move(label)), total_(total) {
    log::console(progress_line(label_, 0, total_));
}

void ConsoleProgressBar::advance() {
    ++done_;
    log::console(progress_line(label_, done_, total_));
}

}  // namespace vantorell::translate
