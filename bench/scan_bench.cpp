// Runs the full scan the program uses over a project folder and prints one JSON line of
// figures. Usage:
//   scan_bench [--threads N] [--languages a,b,...] [--table FILE] [--items OUT.json] PROJECT_DIR

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/io/json_file.h"
#include "core/log/console.h"
#include "core/scan/multi_language_scanner.h"

namespace fs = std::filesystem;
using vantorell::io::Json;

namespace {

// Splits on commas and drops empty parts. Because the loop runs while start <= size, the text
// after the last comma is still examined. Trace "a,,b,": "a" is kept, "" is skipped, "b" is kept,
// then start reaches 5, the tail is empty and the loop breaks, giving {"a","b"}.
std::vector<std::string> split_commas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                                : comma - start);
        if (!part.empty()) parts.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// Exit code 2 marks bad arguments, apart from 1 for a failed scan or a failed write of the items
// file.
int usage() {
    std::cerr << "usage: scan_bench [--threads N] [--languages a,b,...] [--table FILE] "
                 "[--items OUT.json] PROJECT_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = 0;
    // Left empty unless --languages is given, and it is passed to scan_project as it stands.
    std::optional<std::vector<std::string>> languages;
    fs::path table = fs::path(VANTORELL_SOURCE_TABLE);
    std::optional<fs::path> items_out;
    std::optional<fs::path> project;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag given as the last argument has no value, so it falls through to the dash branch
        // and prints usage.
        const bool has_value = i + 1 < argc;
        if (arg == "--threads" && has_value) {
            threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--languages" && has_value) {
            languages = split_commas(argv[++i]);
        } else if (arg == "--table" && has_value) {
            table = argv[++i];
        } else if (arg == "--items" && has_value) {
            items_out = fs::path(argv[++i]);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            // Any argument that does not start with a dash is taken as the project; a later one
            // replaces an earlier one.
            project = fs::path(arg);
        }
    }
    if (!project) return usage();

    // The scanner's console lines go to standard error so standard output holds only figures.
    vantorell::log::set_console_sink([](std::string_view line) { std::cerr << line << '\n'; });
    vantorell::scan::MultiLanguageScanner scanner(table);
    scanner.set_threads(threads);

    std::vector<std::string> visited;
    const auto started = std::chrono::steady_clock::now();
    const auto result = scanner.scan_project(
        project->string(), languages, true, std::nullopt,
        [&](const std::string& event, const Json& data) {
            if (event == "scan_file" && !data.contains("current_language")) {
                visited.push_back(data["file_path"].get<std::string>());
            }
            return true;
        });
    // Only scan_project is timed; summing file sizes happens afterwards.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (result.error) {
        std::cerr << *result.error << '\n';
        return 1;
    }

    // Uses the error_code overloads, so a visited path that has vanished or is not a regular file
    // is skipped instead of throwing.
    std::uintmax_t bytes = 0;
    for (const auto& path : visited) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) bytes += fs::file_size(path, ec);
    }
    const Json figures = {{"files", visited.size()},
                          {"strings", result.strings.size()},
                          {"bytes", bytes},
                          {"seconds", seconds},
                          {"mb_per_s", seconds > 0 ? static_cast<double>(bytes) / 1048576.0 / seconds : 0.0}};
    std::cout << vantorell::io::dump_json(figures, -1) << std::endl;

    // The figures line is already printed, so a failed write of the items still leaves it on
    // standard output but returns 1.
    if (items_out) {
        Json items = Json::array();
        for (const auto& item : result.strings) items.push_back(vantorell::scan::to_json(item));
        if (const auto written = vantorell::io::write_json_file(*items_out, items); !written) {
            std::cerr << written.error << '\n';
            return 1;
        }
    }
    return 0;
}
