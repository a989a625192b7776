/*
 * Serializes a string record into an ordered map whose key order comes from the initializer list
 * below. The four optional text fields always appear, as null when unset, while the three fields
 * written by later flows are appended only when they hold a value.
 */
#include "core/i18n/string_record.h"

namespace vantorell::i18n {
namespace {

// An absent value becomes JSON null instead of a missing key, so syntax, framework, element and
// context are always present in the output.
nlohmann::ordered_json optional_text(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json to_json(const StringRecord& r) {
    nlohmann::ordered_json out = {
        {"id", r.id},
        {"text", r.text},
        {"file", r.file},
        {"file_name", r.file_name},
        {"line", r.line},
        {"replace_start", r.replace_start},
        {"replace_end", r.replace_end},
        {"replace_strategy", r.replace_strategy},
        {"syntax", optional_text(r.syntax)},
        {"framework", optional_text(r.framework)},
        {"element", optional_text(r.element)},
        {"context", optional_text(r.context)},
        {"status", r.status},
        {"translation", r.translation},
    };
    // Unlike the four fields above, these keys are left out entirely when unset. The output
    // therefore has fourteen keys plus up to three more.
    if (r.translated) out["translated"] = *r.translated;
    if (r.target_lang) out["target_lang"] = *r.target_lang;
    if (r.vantorell_key) out["vantorell_key"] = *r.vantorell_key;
    return out;
}

}  // namespace vantorell::i18n
