#pragma once
// Works on files ahead of the consumer on a pool of threads, and hands the outcomes back in
// file order. The consumer takes outcomes by increasing index; the pool stays a bounded number
// of files ahead of it, so memory does not grow with the project.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/scan/pattern_scan_result.h"

namespace vantorell::scan {

struct FileOutcome {
    std::vector<PatternScanItem> items;
    std::vector<std::string> notes;  // console lines, printed by the consumer in file order
};

class OrderedFilePipeline {
public:
    using Task = std::function<FileOutcome(std::size_t index)>;

    // `threads` 0 means one per core; 1 runs each task on the consumer's thread inside take().
    OrderedFilePipeline(std::size_t count, unsigned threads, Task task);
    ~OrderedFilePipeline();
    OrderedFilePipeline(const OrderedFilePipeline&) = delete;
    OrderedFilePipeline& operator=(const OrderedFilePipeline&) = delete;

    // The outcome of file `index`, waiting for it when needed. Indexes must increase.
    FileOutcome take(std::size_t index);
    // Abandons the files not taken yet and waits for the threads.
    void stop();

private:
    void work();

    std::size_t count_;
    Task task_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<FileOutcome>> outcomes_;
    std::size_t next_claim_ = 0;
    std::size_t consumer_at_ = 0;
    std::size_t window_ = 0;
    bool stopping_ = false;
};

}  // namespace vantorell::scan
