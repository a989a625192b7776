#pragma once
// Internal state of a TranslationCache, shared with its background saves.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "core/translate/cache_document.h"
#include "core/translate/translation_cache.h"

namespace vantorell::translate {

struct CacheCounters {
    std::int64_t hits = 0;
    std::int64_t misses = 0;
    std::int64_t saved_translations = 0;
    std::int64_t total_requests = 0;
};

struct TranslationCache::State {
    mutable std::mutex mutex;                // guards everything below, held for a whole save
    std::shared_ptr<std::mutex> file_mutex;  // one per cache file for the whole process
    std::filesystem::path dir;               // as given, for messages
    std::filesystem::path file;              // as given, for messages
    std::filesystem::path file_abs;          // where reads and writes go
    CacheOptions options;

    CacheDocument doc;                        // memory document
    CacheCounters increments;                 // counted since the last load or save
    std::unordered_set<std::string> expired;  // keys removed by expiry since the last save
    bool dirty = false;
    text::Clock::time_point last_save_time{};  // epoch: the first store saves at once

    int queued_saves = 0;  // background saves started that do not hold the mutex yet
    int active_saves = 0;  // background saves queued or running
    mutable std::condition_variable saves_done;

    text::Clock::time_point now() const { return options.now ? options.now() : text::Clock::now(); }
};

// Loads the file into a new memory document (construction).
void load_cache_document(TranslationCache::State& state);

// The merge save; the caller holds state.mutex. True when the file was written.
bool merge_save_locked(TranslationCache::State& state);

}  // namespace vantorell::translate
