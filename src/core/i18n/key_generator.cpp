/*
 * Turns string texts into readable translation keys by following Python string rules. ICU supplies
 * the Unicode properties behind "\w" and isdigit, and the py_text helpers supply strip, lower and
 * split. Texts of three words or fewer are normalized into up to four underscore-joined parts;
 * longer texts are reduced to up to three non-stop words. smart_key_generation walks the sources
 * in order, skips blank texts and resolves collisions with "_1" and then MD5 suffixes. It stores
 * each key in a KeyMap whose string slots reproduce Python dict equality over JSON ids.
 */
#include "core/i18n/key_generator.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/translate/md5.h"

namespace vantorell::i18n {
namespace {

using text::decode_next;
using text::is_py_space;

// The result is the first `digits` hex characters of the digest; with 6 it forms keys like "text_"
// plus six hex characters.
std::string md5_prefix(std::string_view data, std::size_t digits) {
    return translate::md5_hex(data).substr(0, digits);
}

// Python's str.isdigit(): Numeric_Type Decimal or Digit.
bool is_py_digit(char32_t cp) {
    // Characters of Numeric_Type Numeric, such as "½", are not counted, as in Python's isdigit.
    const auto type = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_NUMERIC_TYPE);
    return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

bool all_digits(std::string_view s) {
    // An empty text is not all digits, matching Python's "".isdigit().
    if (s.empty()) return false;
    for (std::size_t pos = 0; pos < s.size();) {
        if (!is_py_digit(decode_next(s, pos))) return false;
    }
    return true;
}

// Keeps the characters for which `keep` is true.
template <typename Pred>
std::string keep_chars(std::string_view s, Pred keep) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        if (keep(decode_next(s, pos))) out.append(s.substr(start, pos - start));
    }
    return out;
}

// Runs of white space become one "_", then runs of "_" become one "_".
std::string underscore_runs(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        const char32_t cp = decode_next(s, pos);
        if (is_py_space(cp) || cp == U'_') {
            // Only the last byte is checked, which is enough because '_' is ASCII. For example,
            // "save  the_ file" becomes "save_the_file".
            if (out.empty() || out.back() != '_') out.push_back('_');
        } else {
            out.append(s.substr(start, pos - start));
        }
    }
    return out;
}

std::vector<std::string> split_underscores(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // Underscores at an edge or side by side give empty parts: "_a" gives {"", "a"} and ""
        // gives {""}, so there is always at least one part.
        const std::size_t at = s.find('_', start);
        if (at == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string join(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    // Empty parts are joined too, so their separators are kept.
    for (std::size_t i = 0; i < parts.size() && i < count; ++i) {
        if (i > 0) out.push_back('_');
        out += parts[i];
    }
    return out;
}

std::string strip_underscores(std::string_view s) {
    const std::size_t begin = s.find_first_not_of('_');
    // Empty input, or input made only of underscores, gives "".
    if (begin == std::string_view::npos) return {};
    const std::size_t end = s.find_last_not_of('_');
    return std::string(s.substr(begin, end - begin + 1));
}

// A text form of an id under which Python dict keys that compare equal coincide.
std::string id_slot(const KeyMap::Id& id) {
    // Booleans and integral numbers share the "i:" slot, so true, 1 and 1.0 coincide as in Python.
    // Strings use "s:", so 1 and "1" stay apart.
    if (id.is_null()) return "n";
    if (id.is_boolean()) return id.get<bool>() ? "i:1" : "i:0";
    if (id.is_number_integer()) return "i:" + id.dump();
    if (id.is_number_float()) {
        const double value = id.get<double>();
        // 2.0 maps to "i:2", the same slot as integer 2, while 2.5 maps to "f:2.5". The 9e18 bound
        // keeps the cast inside int64, and NaN and infinities go to "f:".
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e18) {
            return "i:" + std::to_string(static_cast<std::int64_t>(value));
        }
        return "f:" + id.dump();
    }
    if (id.is_string()) return "s:" + id.get<std::string>();
    return "o:" + id.dump();
}

}  // namespace

bool is_py_word_char(char32_t cp) {
    if (cp == U'_') return true;
    if (cp < 0x80) {
        return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') ||
               (cp >= U'0' && cp <= U'9');
    }
    const auto c = static_cast<UChar32>(cp);
    return u_isalpha(c) || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

void KeyMap::set(const Id& id, std::string key) {
    // try_emplace stores the index the new entry will take. For an existing slot, the first id is
    // kept and only the key is replaced, so insertion order holds.
    const auto [it, inserted] = index_.try_emplace(id_slot(id), entries_.size());
    if (inserted) {
        entries_.emplace_back(id, std::move(key));
    } else {
        entries_[it->second].second = std::move(key);
    }
}

const std::string* KeyMap::find(const Id& id) const {
    const auto it = index_.find(id_slot(id));
    // The pointer refers into entries_, and a later set that appends may reallocate it.
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const std::vector<std::string>& KeyGenerator::stop_words() {
    static const std::vector<std::string> words = {
        "a",     "an",    "at",    "be",    "by",    "do",    "in",   "is",    "it",
        "of",    "on",    "or",    "to",    "and",   "are",   "but",  "can",   "did",
        "for",   "had",   "has",   "its",   "may",   "the",   "was",  "been",  "does",
        "have",  "must",  "that",  "this",  "were",  "will",  "with", "being", "could",
        "might", "shall", "these", "those", "would", "should"};
    return words;
}

std::string KeyGenerator::_normalize_for_key(std::string_view text, std::size_t max_words) {
    // For example, "  Save File! " is lowered and stripped, then "!" is dropped, giving "save
    // file", which becomes "save_file". Parts beyond max_words are cut off before the edge
    // underscores are stripped.
    const std::string lowered = text::py_strip(text::py_lower(text));
    const std::string kept =
        keep_chars(lowered, [](char32_t cp) { return is_py_word_char(cp) || is_py_space(cp); });
    std::string key = underscore_runs(kept);
    const auto parts = split_underscores(key);
    if (parts.size() > max_words) key = join(parts, max_words);
    key = strip_underscores(key);
    // The hash is taken over the short residue itself, so texts such as "!" and "?" that reduce to
    // the same residue get the same base key.
    if (text::cp_length(key) < 2) key = "text_" + md5_prefix(key, 6);
    return key;
}

std::string KeyGenerator::_extract_meaningful_words(std::string_view text, std::size_t max_words) {
    // Splitting happens on white space after lowering, and each word is then filtered down to its
    // word characters.
    const auto words = text::py_split(text::py_lower(text));
    const auto& stops = stop_words();
    std::vector<std::string> kept;
    for (const std::string& word : words) {
        std::string clean = keep_chars(word, is_py_word_char);
        if (clean.empty()) continue;
        if (std::find(stops.begin(), stops.end(), clean) != stops.end()) continue;
        // Single-code-point words and digit-only words such as "42" are dropped.
        if (text::cp_length(clean) <= 1 || all_digits(clean)) continue;
        kept.push_back(std::move(clean));
    }
    // Nothing meaningful: the first words as split, punctuation and all.
    if (kept.empty())
        kept.assign(words.begin(), words.begin() + std::min<std::size_t>(3, words.size()));
    return join(kept, max_words);
}

std::string KeyGenerator::generate_key_from_text(std::string_view text) {
    const std::string trimmed = text::py_strip(text);
    if (trimmed.empty()) {
        // Only the form is fixed; the identity of the text value makes it unique.
        const auto identity = reinterpret_cast<std::uintptr_t>(text.data());
        return "empty_" + md5_prefix(std::to_string(identity), 6);
    }
    // The word count picks the path. "Save the file" has three words and becomes "save_the_file".
    // "Save the current file now" drops "the" and keeps three words: "save_current_file".
    std::string key = text::py_split(trimmed).size() <= 3 ? _normalize_for_key(trimmed)
                                                          : _extract_meaningful_words(trimmed);
    // Guards the extract path, and this time hashes the trimmed text rather than the short key.
    if (text::cp_length(key) < 2) key = "text_" + md5_prefix(trimmed, 6);
    return key;
}

KeyMap KeyGenerator::smart_key_generation(const std::vector<KeySource>& strings,
                                          std::string_view /*strategy*/) {
    KeyMap map;
    std::unordered_set<std::string> used;
    for (const KeySource& source : strings) {
        const std::string trimmed = text::py_strip(source.text.value_or(std::string()));
        if (trimmed.empty()) continue;
        const std::string base = generate_key_from_text(trimmed);
        std::string candidate = base;
        // The first repeat gets base + "_1". Later tries hash the trimmed text with the retry
        // number and keep four hex digits, looping until the key is unused. Three "Save" texts
        // give "save", "save_1" and "save_" plus four hex digits.
        for (int retry = 1; used.count(candidate) != 0; ++retry) {
            candidate = retry == 1 ? base + "_1"
                                   : base + "_" + md5_prefix(trimmed + std::to_string(retry), 4);
        }
        used.insert(candidate);
        if (source.id) {
            map.set(*source.id, std::move(candidate));
        } else {
            // Without an id, the entry is keyed by the map's size before insertion, an integer.
            map.set(KeyMap::Id(map.size()), std::move(candidate));
        }
    }
    return map;
}

KeyMap KeyGenerator::smart_key_generation(const StringRecordList& records,
                                          std::string_view strategy) {
    std::vector<KeySource> sources;
    sources.reserve(records.size());
    for (const auto& record : records) {
        KeySource source;
        // A null id is left absent, so that record takes the size-based id.
        if (!record->id.is_null()) source.id = record->id;
        source.text = record->text;
        sources.push_back(std::move(source));
    }
    return smart_key_generation(sources, strategy);
}

std::string KeyGenerator::generate_key_for_display(std::string_view text, std::size_t max_length) {
    const std::string key = generate_key_from_text(text);
    if (text::cp_length(key) <= max_length) return key;
    // The cut leaves room for "...", and a max_length below 3 leaves only "...".
    const std::size_t cut = max_length >= 3 ? max_length - 3 : 0;
    const auto parts = split_underscores(key);
    if (parts.size() > 2) {
        // With more than two parts, only the first and last are kept: "open_recent_project_list"
        // becomes "open_list".
        const std::string short_key = parts.front() + "_" + parts.back();
        if (text::cp_length(short_key) <= max_length) return short_key;
        // cp_left counts code points, so a multi-byte character is never split.
        return text::cp_left(short_key, cut) + "...";
    }
    return text::cp_left(key, cut) + "...";
}

}  // namespace vantorell::i18n
