#pragma once
// Readable translation keys ("save_file") made from a string's text alone. Keys depend on the
// text and on the order of the list only, so two runs over the same records give the same keys:
// that is what lets the locale file and the injected tr('<key>') calls agree.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/i18n/string_record.h"

namespace vantorell::i18n {

// Python's re "\w" on text: letters and numbers of every script, and "_". Combining marks and
// format characters (ZWNJ) are not word characters.
bool is_py_word_char(char32_t cp);

// Record id -> key, in insertion order. Ids compare like Python dict keys: 1 and 1.0 are the
// same id, 1 and "1" are not. Setting an id that is already there replaces its key in place.
class KeyMap {
public:
    using Id = nlohmann::ordered_json;

    void set(const Id& id, std::string key);
    const std::string* find(const Id& id) const;
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<Id, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<Id, std::string>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// One input of the list operation: a record's id and text, either of which may be absent.
struct KeySource {
    std::optional<nlohmann::ordered_json> id;
    std::optional<std::string> text;
};

class KeyGenerator {
public:
    KeyGenerator() = delete;

    // One key from one text. A blank text gives "empty_" and 6 hex digits that differ from run
    // to run; no flow writes such a key to a file.
    static std::string generate_key_from_text(std::string_view text);

    // A key, unique within the call, for every record with a non-blank text. The strategy is
    // accepted for the callers' sake and changes nothing.
    static KeyMap smart_key_generation(const std::vector<KeySource>& strings,
                                       std::string_view strategy = "text_only");
    // The same over the program's records; a null id counts as no id.
    static KeyMap smart_key_generation(const StringRecordList& records,
                                       std::string_view strategy = "text_only");

    // A key cut to `max_length` code points for display.
    static std::string generate_key_for_display(std::string_view text, std::size_t max_length = 30);

    // The two ways of making a key: the normal form (up to 4 underscore parts) for short
    // texts, the meaningful words (up to 3, stop words left out) for longer ones.
    static std::string _normalize_for_key(std::string_view text, std::size_t max_words = 4);
    static std::string _extract_meaningful_words(std::string_view text, std::size_t max_words = 3);

    static const std::vector<std::string>& stop_words();
};

}  // namespace vantorell::i18n
