/*
 * Worker threads claim file indexes in increasing order, run the task and store each outcome in
 * its own slot. take() publishes the consumer's position and waits on the same condition variable
 * for the slot it needs. A claimed index is not run until it lies within window_ of the consumer,
 * which bounds the outcomes held in memory.
 */
#include "core/scan/ordered_file_pipeline.h"

#include <algorithm>

namespace vantorell::scan {

OrderedFilePipeline::OrderedFilePipeline(std::size_t count, unsigned threads, Task task)
    : count_(count), task_(std::move(task)) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // With one thread or at most one file no pool is made, and take() runs the task inline.
    if (threads <= 1 || count <= 1) return;  // tasks run inside take()
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    outcomes_.resize(count);
    // For example, 8 threads give a window of 32 files, while 2 threads give the minimum of 16.
    window_ = std::max<std::size_t>(16, std::size_t{threads} * 4);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

OrderedFilePipeline::~OrderedFilePipeline() { stop(); }

void OrderedFilePipeline::work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            if (stopping_ || next_claim_ >= count_) return;
            index = next_claim_++;
            changed_.wait(lock, [&] { return stopping_ || index < consumer_at_ + window_; });
            if (stopping_) return;
        }
        FileOutcome outcome = task_(index);
        {
            std::lock_guard lock(mutex_);
            outcomes_[index] = std::move(outcome);
        }
        changed_.notify_all();
    }
}

FileOutcome OrderedFilePipeline::take(std::size_t index) {
    if (threads_.empty()) return task_(index);
    std::unique_lock lock(mutex_);
    consumer_at_ = index;
    changed_.notify_all();
    changed_.wait(lock, [&] { return outcomes_[index].has_value(); });
    FileOutcome outcome = std::move(*outcomes_[index]);
    // Resetting the slot frees the outcome's memory once it is handed over.
    outcomes_[index].reset();
    return outcome;
}

void OrderedFilePipeline::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    threads_.clear();
}

}  // namespace vantorell::scan
