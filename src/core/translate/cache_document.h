#pragma once
// The translation cache's JSON document, held so that a cache of 100,000 entries loads, looks
// up and saves quickly: the entries live in an insertion-ordered table with a hash index
// (nlohmann's ordered_json searches its keys linearly), the other top-level keys in an
// ordered_json object that keeps the file's own order.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/io/json_file.h"

namespace vantorell::translate {

// Cache key -> entry, in insertion order. Replacing an entry keeps its place; an entry removed
// and stored again goes to the end.
class EntryTable {
public:
    const io::Json* find(const std::string& key) const;
    io::Json* find(const std::string& key);
    // The stored entry stays where it is until the next put.
    io::Json& put(const std::string& key, io::Json entry);
    void reserve(std::size_t count);
    bool erase(const std::string& key);
    void clear();
    std::size_t size() const { return index_.size(); }

    // Calls fn(key, entry) for every entry in order.
    template <typename Fn>
    void for_each(Fn&& fn) const {
        for (const auto& slot : slots_) {
            if (slot.alive) fn(slot.key, slot.entry);
        }
    }

private:
    struct Slot {
        std::string key;
        io::Json entry;
        bool alive = true;
    };
    void compact();

    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t> index_;
};

inline constexpr const char* kTranslationsKey = "translations";

struct CacheDocument {
    // Every top-level key in its order; the "translations" member, when present, is an empty
    // placeholder that marks the place of `translations`.
    io::Json top = io::Json::object();
    EntryTable translations;

    bool has_translations() const { return top.contains(kTranslationsKey); }
    // Adds the "translations" placeholder at the end when the document has none.
    void ensure_translations();
};

// Thrown when a cache file parses as JSON but cannot be used as a cache document.
struct UnusableCacheDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the file's text. Throws nlohmann::json::exception for invalid JSON and
// UnusableCacheDocument for invalid UTF-8 or a wrong shape (a top level, `translations` or
// `stats` that is not an object).
CacheDocument parse_cache_document(std::string_view text);

// The document as the program's JSON style writes it (indent 2, non-ASCII kept).
std::string serialize_cache_document(const CacheDocument& doc);

}  // namespace vantorell::translate
