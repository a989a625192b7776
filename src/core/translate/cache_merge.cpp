// Loading the cache file and the merge save.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <stdexcept>

#include "core/io/atomic_file.h"
#include "core/log/console.h"
#include "core/translate/cache_entry.h"
#include "core/translate/cache_state.h"

namespace vantorell::translate {
namespace fs = std::filesystem;

namespace {

fs::path backup_path(const fs::path& file) {
    fs::path out = file;
    out += ".bak";
    return out;
}

// A path that exists but is no regular file cannot be read as the cache.
std::string read_cache_bytes(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // A status error is let through so that read_file reports it; only an existing non-regular
    // path, such as a directory, is rejected here.
    if (!ec && !fs::is_regular_file(status)) {
        throw std::runtime_error("Cannot read " + file.string() + ": not a regular file");
    }
    return io::read_file(file);
}

// Copies an unusable cache file beside it, with its mode and times, before anything
// overwrites it. Throws when the copy cannot be made.
void back_up_unusable_file(const TranslationCache::State& state, const std::string& bytes) {
    const fs::path target = backup_path(state.file_abs);
    struct stat st {};
    // The source is stat-ed before writing, so the backup can take over its permission bits and
    // its access and modification times.
    const bool have_stat = ::stat(state.file_abs.c_str(), &st) == 0;
    const auto written = io::write_file_atomic(target, bytes);
    // A failed write throws, which stops a merge save before the unusable file is overwritten.
    if (!written) throw std::runtime_error(written.error);
    if (have_stat) {
        ::chmod(target.c_str(), st.st_mode & 07777);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
    log::console("✅ Faulty cache file backed up: " + backup_path(state.file).string());
}

// Load-time variant: a backup failure is only logged, and loading goes on with a fresh document.
void try_back_up(const TranslationCache::State& state, const std::string& bytes) {
    try {
        back_up_unusable_file(state, bytes);
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error backing up the cache file: ") + e.what());
    }
}

CacheDocument fresh_document(text::Clock::time_point now) {
    CacheDocument doc;
    const std::string stamp = text::iso_local(now);
    doc.top["version"] = kCacheVersion;
    doc.top["created"] = stamp;
    doc.top["last_modified"] = stamp;
    doc.top[kTranslationsKey] = io::Json::object();
    doc.top["stats"] = zero_stats();
    return doc;
}

std::optional<CacheDocument> read_existing_file(TranslationCache::State& state) {
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives a fresh document with no
    // message.
    if (!fs::exists(state.file_abs, ec)) return std::nullopt;
    log::console("📂 Load cache from: " + state.file.string());
    std::string bytes;
    try {
        bytes = read_cache_bytes(state.file_abs);
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error loading cache: ") + e.what());
        return std::nullopt;
    }
    try {
        CacheDocument doc = parse_cache_document(bytes);
        // Fills in a missing translations placeholder or stats; a stats value that is not an
        // object already made parsing throw.
        doc.ensure_translations();
        if (!doc.top.contains("stats")) doc.top["stats"] = zero_stats();
        log::console("Cache is loaded: " + std::to_string(doc.translations.size()) + " ورودی");
        return doc;
    } catch (const io::Json::parse_error& e) {
        log::console(std::string("⚠️ خطا در JSON کش: ") + e.what());
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error loading cache: ") + e.what());
    }
    // Reached only after a parse or shape error; the bytes are copied aside before any save
    // overwrites the file.
    try_back_up(state, bytes);
    return std::nullopt;
}

// The file's document for a merge. An unusable file is backed up first; a file that cannot
// be read at all stops the save, so that it is never replaced unseen.
CacheDocument read_for_merge(const TranslationCache::State& state) {
    std::error_code ec;
    if (!fs::exists(state.file_abs, ec)) return CacheDocument{};
    std::string bytes;
    try {
        bytes = read_cache_bytes(state.file_abs);
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error reading disk cache: ") + e.what());
        // Rethrown so that merge_save_locked fails and leaves the file untouched.
        throw;
    }
    try {
        return parse_cache_document(bytes);
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Error reading disk cache: ") + e.what());
    }
    // Outside the catch, so a failed backup throws out of the save instead of being swallowed.
    back_up_unusable_file(state, bytes);
    return CacheDocument{};
}

void add_counters(io::Json& top, const CacheCounters& inc) {
    io::Json& stats = top["stats"];
    if (!stats.is_object()) stats = zero_stats();
    const auto add = [&](const char* name, std::int64_t delta) {
        // Disk value plus this object's increments: 5 hits on disk and 3 counted here give 8; a
        // non-integer counter restarts from 0.
        stats[name] = whole_number(stats, name) + delta;
    };
    add("hits", inc.hits);
    add("misses", inc.misses);
    add("total_requests", inc.total_requests);
    add("saved_translations", inc.saved_translations);
}

}  // namespace

void load_cache_document(TranslationCache::State& state) {
    const auto now = state.now();
    std::optional<CacheDocument> loaded = read_existing_file(state);
    // A missing, unreadable or unusable file gives a fresh document.
    if (!loaded) {
        state.doc = fresh_document(now);
        return;
    }
    CacheDocument& doc = *loaded;
    const std::string stamp = text::iso_local(now);
    if (!doc.top.contains("version")) doc.top["version"] = kCacheVersion;
    if (!doc.top.contains("created")) doc.top["created"] = stamp;
    if (!doc.top.contains("last_modified")) doc.top["last_modified"] = stamp;
    state.doc = std::move(doc);
}

bool merge_save_locked(TranslationCache::State& state) {
    // Taken before the disk copy is read and held through the write, so no other cache object on
    // the file can write in between.
    std::lock_guard file_lock(*state.file_mutex);
    try {
        const auto now = state.now();
        CacheDocument merged = read_for_merge(state);
        // Both documents get the placeholder, so the merged one serialises a translations member
        // even when the disk document had none.
        merged.ensure_translations();
        state.doc.ensure_translations();
        const std::size_t before = merged.translations.size();

        state.doc.translations.for_each([&](const std::string& key, const io::Json& entry) {
            io::Json* current = merged.translations.find(key);
            // A key found only in memory is appended. A key on both sides takes the memory copy
            // only when its created_at is later, so a newer disk entry from another cache
            // survives.
            if (current == nullptr) {
                merged.translations.put(key, entry);
            } else if (created_later(entry, *current)) {
                *current = entry;
            }
        });
        // A key that expired here goes, unless another cache stored a fresh entry under it.
        const NaiveStamp today = naive_local(now);
        for (const auto& key : state.expired) {
            const io::Json* current = merged.translations.find(key);
            // The disk entry is checked again against now; a key no longer on disk, or whose disk
            // entry is still fresh, is left alone.
            if (current != nullptr && check_expiry(*current, today).expired) {
                merged.translations.erase(key);
            }
        }
        merged.top["last_modified"] = text::iso_local(now);
        merged.top["version"] = kCacheVersion;
        add_counters(merged.top, state.increments);

        const auto written =
            io::write_file_atomic(state.file_abs, serialize_cache_document(merged));
        // Any failure up to here leaves state.doc, increments and expired as they were, so the
        // next save carries them again.
        if (!written) throw std::runtime_error(written.error);

        const std::size_t after = merged.translations.size();
        const long long added = static_cast<long long>(after) - static_cast<long long>(before);
        log::console("📊 The cache was merged: " + std::to_string(before) + " → " +
                     std::to_string(after) + " ورودی (" + std::to_string(added) + " جدید)");

        // The merged document replaces memory, so entries written by other caches become visible
        // to this one.
        state.doc = std::move(merged);
        // Cleared so that the next save does not add the same hits and misses to the file again.
        state.increments = {};
        state.expired.clear();
        return true;
    } catch (const std::exception& e) {
        log::console(std::string("❌ Error in safe cache storage: ") + e.what());
        return false;
    }
}

}  // namespace vantorell::translate
