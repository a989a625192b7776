#pragma once
// A console progress bar: one line per step, "Batching:  50%|█████     | 1/2".

#include <cstddef>
#include <string>

namespace vantorell::translate {

std::string progress_line(const std::string& label, std::size_t done, std::size_t total);

class ConsoleProgressBar {
public:
    // Prints the bar at 0.
    ConsoleProgressBar(std::string label, std::size_t total);
    void advance();

private:
    std::string label_;
    std::size_t total_;
    std::size_t done_ = 0;
};

}  // namespace vantorell::translate
