#pragma once
// The table of single-file exports: for each format its button, save dialog, messages and
// writer. The export tab runs every one of them through the same steps.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/export/export_common.h"
#include "core/i18n/string_record.h"

namespace vantorell::exports {

enum class ExportFormat {
    TranslationsJson,
    Po,
    Pot,
    Yaml,
    Ini,
    Arb,
    Android,
    IosStrings,
    Xliff,
    FullJson,
    Csv,
    TextReport,
};

struct FileType {
    const char* label;
    const char* pattern;  // "*.po"
};

using RenderFn = Rendered (*)(const i18n::StringRecordList&, const ExportContext&);
// How many items the export collects: the no-data check and the confirmation count these.
using CollectFn = std::size_t (*)(const i18n::StringRecordList&);

struct FormatSpec {
    ExportFormat format;
    const char* caption;       // the button
    const char* operation;     // the window operation the button starts
    const char* dialog_title;  // the save dialog
    const char* suffix;        // added when the chosen name has no extension
    std::vector<FileType> file_types;
    CollectFn collect;
    bool needs_items;          // nothing collected: "There is no data to output"
    const char* confirm_text;  // nullptr: no confirmation; "{count}" is the collected items
    const char* success_text;  // "{n}" entries written, "{file}" the chosen file's name
    const char* error_text;    // "{error}" the message
    RenderFn render;
};

inline constexpr const char* kGuardTitle = "Vantorell";
inline constexpr const char* kGuardText = "First, scan the project";
inline constexpr const char* kNoDataText = "There is no data to output";
inline constexpr const char* kConfirmTitle = "Export Confirmation";
inline constexpr const char* kSuccessTitle = "Success";
inline constexpr const char* kErrorTitle = "Error";

const std::vector<FormatSpec>& export_formats();
const FormatSpec& format_spec(ExportFormat format);

// Replaces each placeholder of `pattern` by its value.
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string>> values);

// A file-dialog filter: "Gettext PO (*.po);;All Files (*)".
std::string dialog_filter(const FormatSpec& format_info);
// The chosen path with the default extension added when its name has none.
std::filesystem::path with_default_suffix(const std::filesystem::path& chosen,
                                          std::string_view suffix);

struct ExportOutcome {
    bool ok = false;
    std::size_t count = 0;
    std::string error;
};

// Builds the whole file in memory, then replaces `path` atomically. A file that cannot be built
// or written leaves whatever was at `path` untouched.
ExportOutcome export_to_file(const FormatSpec& format_info, const i18n::StringRecordList& records,
                             const ExportContext& context, const std::filesystem::path& path);

}  // namespace vantorell::exports
