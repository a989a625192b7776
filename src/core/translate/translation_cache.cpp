/*
 * Keeps a translation cache in memory, shared behind a mutex, and writes it to a JSON file.
 * Lookups and stores change the in-memory document and its counters and set the dirty flag. Saves
 * run either in the calling thread (flush, clear_expired) or on one detached thread at a time,
 * which a store starts once the save interval has passed. Every save goes through
 * merge_save_locked while the mutex is held. Background threads hold a shared_ptr to the state, so
 * the state outlives the cache object while a save is still running.
 */
#include "core/translate/translation_cache.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "core/log/console.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/translate/cache_entry.h"
#include "core/translate/cache_file_lock.h"
#include "core/translate/cache_key.h"
#include "core/translate/cache_state.h"

namespace vantorell::translate {
namespace fs = std::filesystem;

namespace {

using State = TranslationCache::State;

constexpr std::size_t kExcerptLength = 50;

// Log excerpt: the first 50 code points. "..." is added even when the text is shorter than that.
std::string excerpt(std::string_view text) {
    return text::cp_left(text, kExcerptLength) + "...";
}

// Counts an event in memory and among the increments the next save adds to the file.
void count_event(State& s, std::int64_t CacheCounters::*field, const char* name) {
    // The same event is also counted in the document's "stats" object. A missing or non-object
    // value there is first replaced by zero_stats().
    ++(s.increments.*field);
    io::Json& stats = s.doc.top["stats"];
    if (!stats.is_object()) stats = zero_stats();
    stats[name] = whole_number(stats, name) + 1;
}

double round2(double value) {
    // Rounds through text, so 66.6666 is printed as "66.67" and read back as 66.67.
    return std::strtod(text::format_fixed(value, 2).c_str(), nullptr);
}

bool interval_passed(const State& s, text::Clock::time_point now) {
    return now - s.last_save_time >= s.options.save_interval;
}

// Runs a save in the calling thread; the caller holds the mutex. Dirty is cleared only when
// the file was written.
void save_now_locked(State& s) {
    const bool ok = merge_save_locked(s);
    // The save time is updated even after a failed save, so the next save waits a full interval. A
    // failed save leaves dirty set, so the data is not lost.
    s.last_save_time = s.now();
    if (ok) s.dirty = false;
}

void background_save(const std::shared_ptr<State>& s) {
    std::unique_lock lock(s->mutex);
    // The counter drops as soon as this thread holds the mutex. Changes made after this save can
    // no longer be merged by it, so a store may then queue a new save.
    --s->queued_saves;
    const bool ok = merge_save_locked(*s);
    s->last_save_time = s->now();
    if (ok) {
        s->dirty = false;
        log::console("✅ کش ذخیره شد (" + std::to_string(s->doc.translations.size()) + " ورودی)");
    }
    --s->active_saves;
    // Wakes wait_for_background_saves, which checks active_saves == 0.
    s->saves_done.notify_all();
}

// The caller holds the mutex. A save still waiting for the mutex merges the whole memory
// document when it runs, so it covers this request too.
void start_background_save(const std::shared_ptr<State>& s) {
    // Only one save waits for the mutex at a time. Further requests rely on that queued save.
    if (s->queued_saves > 0) return;
    ++s->queued_saves;
    // The counter is raised before the thread exists, so a waiter that runs at once still sees the
    // save.
    ++s->active_saves;
    try {
        // The lambda owns a copy of the shared_ptr, so the state stays valid after the cache
        // object is destroyed.
        std::thread([s] { background_save(s); }).detach();
    } catch (const std::system_error& e) {
        // If the thread cannot start, both counters are rolled back. Dirty stays set for a later
        // store or flush.
        --s->queued_saves;
        --s->active_saves;
        log::console(std::string("❌ Error in safe cache storage: ") + e.what());
    }
}

}  // namespace

TranslationCache::TranslationCache(fs::path cache_dir, CacheOptions options)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.options = std::move(options);
    s.dir = std::move(cache_dir);
    s.file = s.dir / "translations.json";

    std::error_code ec;
    // The error_code forms do not throw here. Only an existing non-directory at the path is
    // rejected.
    if (fs::exists(s.dir, ec) && !fs::is_directory(s.dir, ec)) {
        throw fs::filesystem_error("Cannot create the cache folder: it is a file", s.dir,
                                   std::make_error_code(std::errc::not_a_directory));
    }
    // This form throws on failure, for example when the parent folder is missing. That failure is
    // the constructor's throw.
    fs::create_directory(s.dir);  // one level: the parent must exist
    s.file_abs = fs::absolute(s.file);
    // The file mutex is looked up by the absolute path, not by the path as given.
    s.file_mutex = cache_file_mutex(s.file_abs);
    load_cache_document(s);
}

TranslationCache::~TranslationCache() = default;

const fs::path& TranslationCache::cache_dir() const {
    return state_->dir;
}
const fs::path& TranslationCache::cache_file() const {
    return state_->file;
}

std::optional<std::string> TranslationCache::get_translation(std::string_view text,
                                                             std::string_view target_lang,
                                                             std::string_view source_lang) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    // Every call counts as a request, whether it hits, misses or finds the entry expired.
    count_event(s, &CacheCounters::total_requests, "total_requests");
    const std::string key = cache_key(text, target_lang, source_lang);
    io::Json* entry = s.doc.translations.find(key);
    const auto now = s.now();

    if (entry != nullptr && entry->is_object()) {
        const ExpiryCheck expiry = check_expiry(*entry, naive_local(now));
        if (expiry.error) log::console("⚠️ Error in checking expiration: " + *expiry.error);
        if (expiry.expired) {
            // An expired entry is removed and counted as a miss. Its key also goes into `expired`,
            // which stays in the state that later saves merge from.
            s.doc.translations.erase(key);
            count_event(s, &CacheCounters::misses, "misses");
            s.dirty = true;
            s.expired.insert(key);
            log::console("⏰ Expired translation removed: " + excerpt(text));
            return std::nullopt;
        }
        const auto translated = entry->find("translated_text");
        if (translated != entry->end() && translated->is_string()) {
            // The text is copied before the entry is changed, so the returned value does not
            // depend on the entry.
            std::string found = translated->get<std::string>();
            (*entry)["last_accessed"] = text::iso_local(now);
            (*entry)["access_count"] = whole_number(*entry, "access_count") + 1;
            // A hit changes the access stamp and access count, so it marks the cache dirty as
            // well.
            count_event(s, &CacheCounters::hits, "hits");
            s.dirty = true;
            log::console("✅ hit cache: " + excerpt(text));
            return found;
        }
    }
    // A key that is absent, maps to a non-object, or has no string "translated_text" counts as a
    // miss. Such an entry is left in place.
    count_event(s, &CacheCounters::misses, "misses");
    s.dirty = true;
    log::console("❌ cache miss: " + excerpt(text));
    return std::nullopt;
}

void TranslationCache::save_translation(std::string_view text, std::string_view translated_text,
                                        std::string_view target_lang, std::string_view source_lang,
                                        int expires_days) {
    // The blank check runs before the mutex is taken. A blank text or translation stores nothing
    // and counts nothing.
    if (text::py_strip(text).empty() || text::py_strip(translated_text).empty()) return;
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const std::string key = cache_key(text, target_lang, source_lang);
    const io::Json* existing = s.doc.translations.find(key);
    // An existing entry only changes the log lines. The new entry is put under the key in either
    // case.
    if (existing != nullptr) {
        log::console("⚠️ The translation is already in the cache: " + excerpt(text));
        const auto old =
            existing->is_object() ? existing->find("translated_text") : existing->end();
        if (old == existing->end() || !old->is_string() ||
            old->get_ref<const std::string&>() != translated_text) {
            log::console("🔁 بهروزرسانی ترجمه: " + excerpt(text));
        }
    } else {
        log::console("➕ Add new translation to cache: " + excerpt(text));
    }
    const auto now = s.now();
    s.doc.translations.put(
        key, make_cache_entry(text, translated_text, target_lang, source_lang, now, expires_days));
    count_event(s, &CacheCounters::saved_translations, "saved_translations");
    s.dirty = true;
    // Within the interval of the last save no thread starts. The change waits, marked dirty, for a
    // later store or a flush.
    if (interval_passed(s, now)) start_background_save(state_);
}

void TranslationCache::flush(bool force) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    // A clean cache is saved only when `force` is set.
    if (!s.dirty && !force) return;
    if (force || interval_passed(s, s.now())) save_now_locked(s);
}

CacheStats TranslationCache::get_cache_stats() const {
    const State& s = *state_;
    std::lock_guard lock(s.mutex);
    CacheStats out;
    const auto stats_it = s.doc.top.find("stats");
    // Counters come from the document's "stats" object, not from the pending increments.
    const io::Json stats = stats_it != s.doc.top.end() ? *stats_it : io::Json::object();
    out.hits = whole_number(stats, "hits");
    out.misses = whole_number(stats, "misses");
    out.saved_translations = whole_number(stats, "saved_translations");
    out.total_requests = whole_number(stats, "total_requests");
    out.cache_size = s.doc.translations.size();
    // The divisor is at least 1, so zero requests gives a 0% hit rate rather than a division by
    // zero. For example 3 hits in 4 requests gives 75.0.
    const double total = static_cast<double>(std::max<std::int64_t>(1, out.total_requests));
    out.hit_rate = round2(static_cast<double>(out.hits) / total * 100.0);
    std::size_t characters = 0;
    s.doc.translations.for_each([&](const std::string&, const io::Json& entry) {
        if (!entry.is_object()) return;
        for (const char* field : {"original_text", "translated_text"}) {
            const auto it = entry.find(field);
            if (it != entry.end() && it->is_string()) {
                // Counts code points, not bytes. For example 2048 characters give 2.0 KB.
                characters += text::cp_length(it->get_ref<const std::string&>());
            }
        }
    });
    out.estimated_size_kb = round2(static_cast<double>(characters) / 1024.0);
    return out;
}

void TranslationCache::clear_expired() {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const NaiveStamp today = naive_local(s.now());
    std::vector<std::string> gone;
    // Keys are collected first and erased afterwards, so the container is not changed while
    // for_each walks it.
    s.doc.translations.for_each([&](const std::string& key, const io::Json& entry) {
        if (entry.is_object() && check_expiry(entry, today).expired) gone.push_back(key);
    });
    if (gone.empty()) return;
    for (const auto& key : gone) {
        s.doc.translations.erase(key);
        s.expired.insert(key);
    }
    log::console("🧹 " + std::to_string(gone.size()) + " Expired translation removed");
    s.dirty = true;
    // Saves at once, whatever the interval, but only when something was removed.
    save_now_locked(s);
}

bool TranslationCache::wait_for_background_saves(std::chrono::milliseconds limit) const {
    const State& s = *state_;
    std::unique_lock lock(s.mutex);
    // Returns true at once when no save is active.
    return s.saves_done.wait_for(lock, limit, [&] { return s.active_saves == 0; });
}

}  // namespace vantorell::translate
