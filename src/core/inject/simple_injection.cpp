/*
 * Applies one file's records by plain search and replace instead of by recorded position. Records
 * run longest text first, and each trimmed text, or failing that one escaped form of it, is
 * replaced at every free occurrence by its trimmed translation fitted to the surrounding literal;
 * the result goes to disk through the shared RunWriter. A side backup made before matching is
 * removed on every normal return, and on an exception settle_after_failure restores the file from
 * it.
 */
#include "core/inject/simple_injection.h"

#include <algorithm>
#include <stdexcept>

#include "core/inject/backup_store.h"
#include "core/inject/edit_set.h"
#include "core/inject/literal_escape.h"
#include "core/inject/source_file.h"
#include "core/io/atomic_file.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::inject {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTooManyChanges = "تغییرات بیش از حد زیاد بودند. بازیابی انجام شد.";

// Each search restarts just past the inserted text, so a replacement that contains `from` is never
// rescanned: "a" to "aa" in "aa" gives "aaaa".
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
    return s;
}

// The forms a text may take in source code, in the order they are tried.
std::vector<std::string> escaped_variants(const std::string& text) {
    // Each form escapes one kind of character only, so a text holding both a quote and a newline
    // is not matched in a fully escaped spelling.
    return {replace_all(text, "\"", "\\\""), replace_all(text, "'", "\\'"),
            replace_all(text, "\n", "\\n"), replace_all(text, "\t", "\\t")};
}

// Replaces every free occurrence of `needle`; true when at least one took the translation.
bool replace_every(const std::string& text, EditSet& edits, const std::string& needle,
                   const std::string& translation) {
    bool any = false;
    // The next search starts past the whole needle, so overlapping occurrences are not taken; an
    // occurrence whose literal rejects the translation is left unchanged.
    for (auto pos = edits.find_free(needle); pos; pos = edits.find_free(needle, *pos + needle.size())) {
        const auto fitted =
            fit_into_literal(translation, needle, literal_around(text, *pos, *pos + needle.size()));
        if (!fitted) continue;
        edits.replace(*pos, *pos + needle.size(), *fitted);
        any = true;
    }
    return any;
}

void remove_quietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// After a failure: the file must end up as the backup holds it. The backup is deleted only when
// the file is known to match it.
std::string settle_after_failure(const fs::path& file, const fs::path& backup) {
    try {
        const std::string saved = io::read_file(backup);
        std::string current;
        // An unreadable file counts as empty, so it differs from any non-empty backup and is
        // rewritten from it.
        try {
            current = io::read_file(file);
        } catch (const std::exception&) {
            current.clear();
        }
        if (current != saved) {
            const io::WriteResult restored = io::write_file_atomic(file, saved);
            if (!restored) throw std::runtime_error(restored.error);
        }
        remove_quietly(backup);
        return {};
    } catch (const std::exception&) {
        return " (the backup was kept: " + backup.string() + ")";
    }
}

}  // namespace

nlohmann::ordered_json to_json(const SimpleInjectResult& result) {
    nlohmann::ordered_json out;
    out["success"] = result.success;
    if (result.error) out["error"] = *result.error;
    // Key order differs by case: after a write, changes and failed_count come before failed;
    // otherwise changes, if set, goes last.
    if (result.failed_count) {
        out["changes"] = result.changes.value_or(0);
        out["failed_count"] = *result.failed_count;
    }
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    for (const auto& f : result.failed) {
        nlohmann::ordered_json entry;
        entry["original"] = f.original;
        entry["reason"] = f.reason;
        if (f.file) entry["file"] = *f.file;
        failed.push_back(std::move(entry));
    }
    out["failed"] = std::move(failed);
    if (result.message) out["message"] = *result.message;
    if (!result.failed_count && result.changes) out["changes"] = *result.changes;
    return out;
}

SimpleInjectResult simple_inject(const fs::path& file_path,
                                      const std::vector<InjectionRecord>& records,
                                      RunWriter& writer) {
    SimpleInjectResult result;
    fs::path backup;
    fs::path real;
    try {
        // A missing path throws here, before any backup exists, so the catch has nothing to
        // settle.
        real = fs::canonical(file_path);
        const std::string raw = io::read_file(real);
        if (!text::is_valid_utf8(raw)) {
            throw std::runtime_error("File encoding error (UTF-8 is not supported)");
        }
        backup = make_side_backup(file_path);

        const SourceFile source(raw);
        const std::string& content = source.text();
        EditSet edits(content);

        std::vector<const InjectionRecord*> ordered;
        for (const auto& record : records) ordered.push_back(&record);
        // Stable and by code points, so a longer text takes its occurrences before a shorter text
        // found inside it can.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
            return text::cp_length(a->text) > text::cp_length(b->text);
        });

        std::size_t changes = 0;
        for (const InjectionRecord* record : ordered) {
            const std::string original = text::py_strip(record->text);
            const std::string translation = text::py_strip(record->translated.value_or(""));
            // Blank, untranslated or unchanged records are skipped without a failure entry.
            if (original.empty() || translation.empty() || original == translation) continue;
            bool done = false;
            if (edits.find_free(original)) {
                done = replace_every(content, edits, original, translation);
            } else {
                // Only the first escaped form that occurs is tried; if its literals reject the
                // translation, the record fails without trying later forms.
                for (const std::string& variant : escaped_variants(original)) {
                    if (edits.find_free(variant)) {
                        done = replace_every(content, edits, variant, translation);
                        break;
                    }
                }
            }
            if (done) {
                // Counts records, not occurrences.
                ++changes;
            } else {
                result.failed.push_back(SimpleFailure{text::cp_left(original, 50),
                                                      "Original text not found",
                                                      file_path.string()});
            }
        }

        if (changes == 0) {
            remove_quietly(backup);
            // Success here means every record was skipped; any not-found record makes it a
            // failure, though the file is untouched.
            result.success = result.failed.empty();
            result.error = result.failed.empty() ? "No changes were needed" : "No changes were made";
            result.changes = 0;
            return result;
        }
        const std::size_t old_length = text::cp_length(content);
        const std::size_t new_length = edits.current_cp_length();
        // Code-point lengths must stay within a factor of two: with 100 before, 49 or 201 after is
        // refused, while 50 and 200 pass.
        if (2 * new_length < old_length || new_length > 2 * old_length) {
            // Nothing was written, so the file is still as the backup holds it.
            remove_quietly(backup);
            result.error = kTooManyChanges;
            return result;
        }
        // The writer checks the file still equals `raw` and makes its own run backup before the
        // atomic write.
        writer.write(real, raw, source.render(edits.edits()));
        remove_quietly(backup);
        result.success = true;
        result.changes = changes;
        result.failed_count = result.failed.size();
        result.message = "✅ " + std::to_string(changes) + " The change was applied in a simple way";
        return result;
    } catch (const std::exception& e) {
        std::string error = e.what();
        // An empty `backup` means the failure came before the side backup existed.
        if (!backup.empty()) error += settle_after_failure(real, backup);
        // A fresh result is returned, so per-record failures gathered before the exception are
        // dropped.
        SimpleInjectResult failure;
        failure.error = "Error in simple injection: " + error;
        failure.failed.push_back(SimpleFailure{"سیستم", error, std::nullopt});
        return failure;
    }
}

}  // namespace vantorell::inject
