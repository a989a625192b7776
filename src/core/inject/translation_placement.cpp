/*
 * Places each record's translation in the LF text, trying four ways in turn: its recorded span,
 * its line (checked against its context when it has some), its context texts searched anywhere,
 * then the first free occurrence. Each found position is fitted to its literal and recorded in one
 * EditSet; records not found or not fitted are listed as failed, and the sorted edits are returned
 * for SourceFile::render.
 */
#include "core/inject/translation_placement.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/inject/literal_escape.h"
#include "core/text/utf8.h"

namespace vantorell::inject {
namespace {

// Whether the record's context texts stand around the occurrence at `pos`, untouched.
bool context_fits(const std::string& text, const EditSet& edits, const InjectionRecord& record,
                  std::size_t pos, std::size_t length) {
    const std::string_view before = record.before_ctx ? *record.before_ctx : std::string_view();
    const std::string_view after = record.after_ctx ? *record.after_ctx : std::string_view();
    // Bounds come first so the subtraction below cannot wrap: with pos 3 and a four-byte before
    // context the check fails at once.
    if (pos < before.size() || pos + length + after.size() > text.size()) return false;
    const std::size_t from = pos - before.size();
    const std::size_t to = pos + length + after.size();
    return std::string_view(text).substr(from, before.size()) == before &&
           std::string_view(text).substr(pos + length, after.size()) == after &&
           edits.is_free(from, to);
}

std::optional<std::size_t> at_span(const std::string& text, const EditSet& edits,
                                   const InjectionRecord& record) {
    if (!record.start || !record.end || *record.start < 0 || *record.end < 0) return std::nullopt;
    // The span EditSet gives for the recorded offsets must hold exactly the record's text, or this
    // way is skipped.
    const auto span = edits.current_span(static_cast<std::size_t>(*record.start),
                                         static_cast<std::size_t>(*record.end));
    if (!span) return std::nullopt;
    if (std::string_view(text).substr(span->first, span->second - span->first) != record.text) {
        return std::nullopt;
    }
    return span->first;
}

std::optional<std::size_t> on_line(const SourceFile& file, const EditSet& edits,
                                   const InjectionRecord& record) {
    const auto line = record_line(record);
    if (!line) return std::nullopt;
    const auto range = file.line_range(*line);
    if (!range) return std::nullopt;
    const bool has_context = record.before_ctx || record.after_ctx;
    for (auto pos = edits.find_free(record.text, range->first, range->second); pos;
         pos = edits.find_free(record.text, *pos + 1, range->second)) {
        if (!has_context || context_fits(file.text(), edits, record, *pos, record.text.size())) {
            return pos;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> by_context(const EditSet& edits, const InjectionRecord& record) {
    const std::string before = record.before_ctx.value_or("");
    // With neither context present the needle is the bare text, so this step finds what the
    // fallback would and labels it context.
    const std::string needle = before + record.text + record.after_ctx.value_or("");
    const auto pos = edits.find_free(needle);
    if (!pos) return std::nullopt;
    return *pos + before.size();
}

}  // namespace

PlacementResult place_translations(const SourceFile& file, std::vector<InjectionRecord> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const InjectionRecord& a, const InjectionRecord& b) {
                         // Larger recorded starts go first; records without a start count as 0 and
                         // go last, in their given order.
                         return a.start.value_or(0) > b.start.value_or(0);
                     });
    const std::string& text = file.text();
    EditSet edits(text);
    PlacementResult result;
    for (const InjectionRecord& record : records) {
        const std::string& src = record.text;
        const std::string dst = record.translated.value_or("");
        std::optional<std::size_t> pos;
        const char* method = nullptr;
        // An empty source text is never searched and ends as a failure.
        if (!src.empty()) {
            if ((pos = at_span(text, edits, record))) {
                method = "span";
            } else if ((pos = on_line(file, edits, record))) {
                method = "line";
            } else if ((pos = by_context(edits, record))) {
                method = "context";
            } else if ((pos = edits.find_free(src))) {
                method = "fallback";
            }
        }
        std::optional<std::string> fitted;
        if (pos) {
            // The translation may be empty when none was given; a literal that cannot take it
            // makes the record fail like an unfound one.
            fitted = fit_into_literal(dst, src, literal_around(text, *pos, *pos + src.size()));
        }
        if (!fitted) {
            result.failed_translations.push_back(RecordRef{record.id, text::cp_left(src, 50)});
            continue;
        }
        edits.replace(*pos, *pos + src.size(), std::move(*fitted));
        ++result.changes;
        result.changes_log.push_back(ChangeLogEntry{method, record.id, text::cp_left(src, 40)});
    }
    result.edits = edits.edits();
    return result;
}

}  // namespace vantorell::inject
