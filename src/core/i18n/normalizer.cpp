/*
 * Turns raw scanner JSON objects into StringRecords while tolerating missing keys and wrong value
 * types. Each field takes a default when its key is absent, but a present key keeps its value, so
 * an explicit null survives in optional fields. normalize_scan_results numbers the inputs from 1
 * in order, and that position becomes the id of any object without an "id" key.
 */
#include "core/i18n/normalizer.h"

#include <filesystem>

namespace vantorell::i18n {
namespace {
using Json = nlohmann::ordered_json;

// A present key keeps its value (null included); an absent one gives `fallback`.
const Json* find_key(const Json& data, const char* key) {
    // Input that is not an object, such as an array or a string, has no keys, so every field takes
    // its default.
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}

// Text of a value; a value that is not text (null, a number) reads as its JSON form, and
// null as empty, so a stray type never stops the intake.
std::string as_text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // A number 42 becomes "42" and true becomes "true".
    return value.dump();
}

std::optional<std::string> as_optional_text(const Json& value) {
    // Optional fields turn null into no value, whereas as_text gives "".
    if (value.is_null()) return std::nullopt;
    return as_text(value);
}

std::string text_or(const Json& data, const char* key, const std::string& fallback) {
    const Json* v = find_key(data, key);
    return v ? as_text(*v) : fallback;
}

std::optional<std::string> optional_or(const Json& data, const char* key,
                                       const std::optional<std::string>& fallback) {
    const Json* v = find_key(data, key);
    return v ? as_optional_text(*v) : fallback;
}

// Python truthiness for the text fields that decide status and translation.
bool non_empty(const Json* v) {
    // Zero, false, "" and empty arrays or objects are falsy; any other value is truthy.
    if (!v || v->is_null()) return false;
    if (v->is_string()) return !v->get_ref<const std::string&>().empty();
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    return !v->empty();
}

}  // namespace

StringRecord normalize_string(const Json& data, const std::optional<long long>& idx) {
    StringRecord r;
    if (const Json* id = find_key(data, "id")) {
        // A present id is kept even when it is null, so {"id": null} gives a null id, not the
        // position.
        r.id = *id;
    } else {
        r.id = idx ? Json(*idx) : Json(nullptr);
    }
    r.text = text_or(data, "text", "");
    r.file = text_or(data, "file", "");
    // Only the last path component is kept: "src/ui/main.py" gives "main.py".
    r.file_name = r.file.empty() ? "" : std::filesystem::path(r.file).filename().string();
    const Json* line = find_key(data, "line");
    r.line = line ? *line : Json(nullptr);
    const Json* start = find_key(data, "replace_start");
    const Json* end = find_key(data, "replace_end");
    r.replace_start = start ? *start : Json(nullptr);
    r.replace_end = end ? *end : Json(nullptr);
    // Both bounds present gives "exact", otherwise a line gives "line", otherwise "file_text". An
    // explicit null counts as absent here.
    if (!r.replace_start.is_null() && !r.replace_end.is_null()) {
        r.replace_strategy = "exact";
    } else if (!r.line.is_null()) {
        r.replace_strategy = "line";
    } else {
        r.replace_strategy = "file_text";
    }
    // An absent key gives "unknown", while a null value gives no value.
    r.syntax = optional_or(data, "syntax", "unknown");
    r.framework = optional_or(data, "framework", "general");
    // "element" wins over "type" even when null; "type", with default "text", is read only when
    // "element" is absent.
    if (find_key(data, "element")) {
        r.element = optional_or(data, "element", std::nullopt);
    } else {
        r.element = optional_or(data, "type", "text");
    }
    r.context = optional_or(data, "context", "");

    const Json* translated = find_key(data, "translated");
    const Json* translation = find_key(data, "translation");
    // "translated" is preferred, but a falsy value is skipped, so {"translated": "",
    // "translation": "Hi"} gives "Hi".
    if (non_empty(translated)) {
        r.translation = as_text(*translated);
    } else if (non_empty(translation)) {
        r.translation = as_text(*translation);
    }
    const Json* status = find_key(data, "status");
    if (non_empty(status)) {
        r.status = as_text(*status);
    } else {
        // Without a truthy status, the status follows whether a translation was found.
        r.status = r.translation.empty() ? "untranslated" : "translated";
    }
    return r;
}

std::vector<StringRecord> normalize_scan_results(const std::vector<Json>& raw_strings) {
    std::vector<StringRecord> out;
    out.reserve(raw_strings.size());
    long long position = 0;
    // Pre-increment makes the first position 1.
    for (const Json& data : raw_strings) out.push_back(normalize_string(data, ++position));
    return out;
}

}  // namespace vantorell::i18n
