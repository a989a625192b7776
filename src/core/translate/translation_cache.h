#pragma once
// Machine translations kept across runs and program starts, keyed by source language, target
// language and the normalised text, in `<cache_dir>/translations.json`.
//
// Lookups and stores work in memory. A store may start a background save (at most one per
// 2 s after a finished save); every save merges memory into what the file holds at that
// moment, so cache objects sharing the file never lose each other's work. All operations are
// thread-safe. Background saves hold the object's state themselves, so destroying the object
// while one runs is safe.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/time_stamp.h"

namespace vantorell::translate {

struct CacheOptions {
    // Local time for the stamps in the file, expiry and the save throttle; the system clock
    // when empty.
    std::function<text::Clock::time_point()> now;
    std::chrono::milliseconds save_interval{2000};
};

struct CacheStats {
    std::int64_t hits = 0;
    std::int64_t misses = 0;
    std::int64_t saved_translations = 0;
    std::int64_t total_requests = 0;
    std::size_t cache_size = 0;
    double hit_rate = 0;           // percent, 2 decimals
    double estimated_size_kb = 0;  // characters of texts and translations / 1024, 2 decimals
};

inline constexpr const char* kDefaultCacheDir = ".translation_cache";

class TranslationCache {
public:
    // Creates `cache_dir` (one level) when missing and loads the file. Throws when the folder
    // cannot be created; after that no operation throws for a file problem.
    explicit TranslationCache(std::filesystem::path cache_dir = kDefaultCacheDir,
                              CacheOptions options = {});
    ~TranslationCache();
    TranslationCache(const TranslationCache&) = delete;
    TranslationCache& operator=(const TranslationCache&) = delete;

    std::optional<std::string> get_translation(std::string_view text, std::string_view target_lang,
                                               std::string_view source_lang = "auto");
    // Blank texts or translations are ignored.
    void save_translation(std::string_view text, std::string_view translated_text,
                          std::string_view target_lang, std::string_view source_lang = "auto",
                          int expires_days = 30);
    // Saves in the calling thread: when dirty and the interval has passed, or always with
    // `force`.
    void flush(bool force = false);
    CacheStats get_cache_stats() const;
    // Removes expired entries and saves at once when it removed any.
    void clear_expired();

    // Waits until no background save is queued or running; false when `limit` ran out first.
    bool wait_for_background_saves(std::chrono::milliseconds limit) const;

    const std::filesystem::path& cache_dir() const;
    const std::filesystem::path& cache_file() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace vantorell::translate
