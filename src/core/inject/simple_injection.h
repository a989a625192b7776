#pragma once
// The safe run's fallback for one file: every occurrence of each record's trimmed text (or of
// its escaped forms) takes the trimmed translation, with a backup beside the file for as long
// as the call runs.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/inject/injection_record.h"
#include "core/inject/run_writer.h"

namespace vantorell::inject {

struct SimpleFailure {
    std::string original;
    std::string reason;
    std::optional<std::string> file;
};

struct SimpleInjectResult {
    bool success = false;
    std::optional<std::string> error;
    std::optional<std::size_t> changes;
    std::optional<std::size_t> failed_count;  // present when the file was written
    std::vector<SimpleFailure> failed;
    std::optional<std::string> message;
};

nlohmann::ordered_json to_json(const SimpleInjectResult& result);

SimpleInjectResult simple_inject(const std::filesystem::path& file_path,
                                      const std::vector<InjectionRecord>& records,
                                      RunWriter& writer);

}  // namespace vantorell::inject
