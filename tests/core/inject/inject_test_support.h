/*
 * Helpers that let injector tests describe inputs and check outcomes as plain values.
 * fixture_records reads a fixture's records.json and maps each entry to an InjectionRecord through
 * record_from_json, while rec builds one inline with only the common fields. files_under turns a
 * folder into a map from relative path to bytes, so a whole tree can be compared with a single
 * equality check.
 */
#pragma once
// Shared pieces of the injector tests: fixture projects copied into a temporary folder, records
// read from a fixture's records.json, and quick record building.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/inject/injection_record.h"
#include "core/io/json_file.h"
#include "support/temp_dir.h"

namespace vantorell::inject::testing {

namespace fs = std::filesystem;

inline fs::path fixture_dir(const std::string& name) {
    // VANTORELL_FIXTURES must be defined at build time; each fixture is one named folder under its
    // inject subfolder.
    return fs::path(VANTORELL_FIXTURES) / "inject" / name;
}

// Every regular file under `root`, by relative path, with its bytes.
inline std::map<std::string, std::string> files_under(const fs::path& root) {
    std::map<std::string, std::string> out;
    // Keys are relative to root, so two trees in different places compare equal when their
    // contents match; folders and other non-regular entries are skipped.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            out[entry.path().lexically_relative(root).string()] =
                vantorell::testing::read_all(entry.path());
        }
    }
    return out;
}

inline InjectionRecord record_from_json(const nlohmann::ordered_json& j) {
    InjectionRecord r;
    // id and line stay as JSON, so a number, a string or null passes through unchanged, and a
    // missing key gives null.
    r.id = j.value("id", nlohmann::ordered_json());
    r.text = j.value("text", "");
    // A translated value that is not a string, such as null, is skipped instead of converted, so
    // get<std::string> is never called on it.
    if (j.contains("translated") && j["translated"].is_string()) {
        r.translated = j["translated"].get<std::string>();
    }
    r.file = j.value("file", "");
    r.line = j.value("line", nlohmann::ordered_json());
    // start and end are read as 64-bit integers, and only when the key is present.
    if (j.contains("start")) r.start = j["start"].get<std::int64_t>();
    if (j.contains("end")) r.end = j["end"].get<std::int64_t>();
    if (j.contains("before_ctx")) r.before_ctx = j["before_ctx"].get<std::string>();
    if (j.contains("after_ctx")) r.after_ctx = j["after_ctx"].get<std::string>();
    return r;
}

inline std::vector<InjectionRecord> fixture_records(const std::string& name) {
    std::vector<InjectionRecord> out;
    for (const auto& j : io::read_json_file(fixture_dir(name) / "records.json")) {
        out.push_back(record_from_json(j));
    }
    return out;
}

inline InjectionRecord rec(int id, std::string text, std::optional<std::string> translated,
                           std::string file, nlohmann::ordered_json line = nullptr) {
    InjectionRecord r;
    r.id = id;
    r.text = std::move(text);
    r.translated = std::move(translated);
    r.file = std::move(file);
    r.line = std::move(line);
    return r;
}

}  // namespace vantorell::inject::testing
