/*
 * Maps each scan progress event, by name, to a DispatchAction whose optional parts say what in the
 * UI changes: a status-bar update, the strings counter text, or the Results tab figures. The scan
 * kind is worked out first, from the event name or the payload's scan_type. That kind picks the
 * icons, the wording, the progress scale and which count key is read. Payload fields are read
 * loosely through fallbacks, so a missing or mistyped field gives a default instead of an error.
 * An event not listed here returns an action with every part empty.
 */
#include "core/workspace/scan_dispatch.h"

#include <filesystem>

#include "core/text/py_text.h"
#include "core/text/utf8.h"
#include "core/workspace/scan_intake.h"

namespace vantorell::workspace {
using Json = nlohmann::ordered_json;

namespace {

std::string text_of(const Json& data, const char* key, const std::string& fallback) {
    const auto it = data.find(key);
    // Null counts as absent. Values that are not strings are dumped as JSON, so 3 gives "3".
    if (it == data.end() || it->is_null()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::int64_t number_of(const Json& data, const char* key, std::int64_t fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return fallback;
    // Floating values are truncated toward zero, so 7.9 reads as 7. A numeric string is not a
    // number here and gives the fallback.
    return it->is_number_integer() ? it->get<std::int64_t>()
                                   : static_cast<std::int64_t>(it->get<double>());
}

std::string shown_file_name(const std::string& path) {
    std::string name = path.empty() ? "" : std::filesystem::path(path).filename().string();
    // Names over 40 code points keep their last 37 after "...", 40 in all.
    if (text::cp_length(name) > 40) name = "..." + text::cp_right(name, 37);
    return name;
}

}  // namespace

std::string scan_kind_of_event(const std::string& event, const Json& data) {
    if (event == "start_gui_scan" || event == "gui_files_found" || event == "scanning_gui_file" ||
        event == "gui_elements_found" || event == "gui_scan_complete") {
        return "gui";
    }
    if (event == "start_fallback_scan") return "fallback";
    // Events not named for GUI or fallback still count as fallback when the payload says so. This
    // way scan_file and scan_complete from a fallback run report that kind.
    const auto it = data.find("scan_type");
    if (it != data.end() && it->is_string() && it->get<std::string>() == "fallback") {
        return "fallback";
    }
    return "full";
}

DispatchAction dispatch_scan_event(const std::string& event, const Json& data,
                                   const std::optional<double>& seconds_since_start) {
    const std::string kind = scan_kind_of_event(event, data);
    const bool gui = kind == "gui";
    DispatchAction action;
    shell::StatusUpdate status;
    status.scan_type = kind;

    if (event == "start_scan" || event == "start_gui_scan" || event == "start_fallback_scan") {
        const std::string mark = gui ? "🎨" : kind == "fallback" ? "🔄" : "🔍";
        status.message = mark + " Starting Scan " + kind + ": " + text_of(data, "project_name", "Unknown");
        status.color = shell::kColorInfo;
        status.progress = 0;
        action.status = status;
    } else if (event == "gui_files_found") {
        const std::int64_t files = number_of(data, "total_files", 0);
        status.message = "🎨 " + std::to_string(files) + " GUI files found";
        status.color = "#9b59b6";
        status.progress = 10;
        status.total_files = files;
        action.status = status;
    } else if (event == "scan_language") {
        status.message = "🌐 Scanning language: " + text_of(data, "language", "Unknown");
        status.color = shell::kColorWarning;
        status.current_language = text_of(data, "language", "");
        action.status = status;
    } else if (event == "scan_file" || event == "scanning_gui_file") {
        const std::int64_t index = number_of(data, "file_index", 0);
        const std::int64_t total = number_of(data, "total_files", 1);
        status.message = std::string(gui ? "🎨" : "📁") + " Processing file " +
                         std::to_string(index) + " of " + std::to_string(total);
        status.color = "#2ecc71";
        // A GUI run keeps 0-10 for finding files and maps file progress into 10-90. File 2 of 10
        // shows 26 on a GUI scan and 20 otherwise. An explicit total of 0 is caught here to avoid
        // dividing by zero; a missing total defaults to 1.
        if (total == 0) {
            status.progress = gui ? 10.0 : 0.0;
        } else {
            const double share = static_cast<double>(index) / static_cast<double>(total);
            status.progress = gui ? 10.0 + share * 80.0 : share * 100.0;
        }
        status.current_file = shown_file_name(text_of(data, "file_path", ""));
        // total_files is set to the current index, the number of files reached so far.
        status.total_files = index;
        status.total_strings = number_of(data, gui ? "total_elements" : "total_strings", 0);
        if (!gui) status.current_language = text_of(data, "current_language", "");
        action.status = status;
    } else if (event == "strings_found" || event == "gui_elements_found") {
        // This event only updates the counter. status stays unset, so the status bar keeps its
        // last message.
        action.strings_counter =
            gui ? "🎯 Elements: " + text::format_thousands(number_of(data, "total_elements", 0))
                : "📝strings: " + text::format_thousands(number_of(data, "total_strings", 0));
    } else if (event == "scan_complete" || event == "gui_scan_complete") {
        const std::int64_t files = number_of(data, "total_files", 0);
        const std::int64_t total = number_of(data, gui ? "total_elements" : "total_strings", 0);
        if (gui) {
            status.message = "✨ GUI scan completed! " + std::to_string(total) + " elements in " +
                             std::to_string(files) + " files";
        } else {
            const bool fallback = kind == "fallback";
            status.message = std::string(fallback ? "🔄 Fallback" : "🎉 Full scan") +
                             " scan completed! " + std::to_string(files) + " files, " +
                             std::to_string(total) + " strings";
        }
        status.color = shell::kColorSuccess;
        status.progress = 100;
        status.total_files = files;
        status.total_strings = total;
        action.status = status;
        // Without a start time the elapsed time is taken as zero. The languages figure is always
        // 1.
        const double seconds = seconds_since_start.value_or(0.0);
        action.figures = ScanFigures{files, total, 1,
                                     elapsed_text(seconds, gui ? " sec" : " seconds")};
    }
    return action;
}

}  // namespace vantorell::workspace
