#pragma once
// Turns scan progress events into what the status bar and the Results tab show.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/shell/status_text.h"

namespace vantorell::workspace {

// The four figures of the Results tab.
struct ScanFigures {
    std::int64_t files = 0;
    std::int64_t strings = 0;
    std::int64_t languages = 1;
    std::string time;
};

struct DispatchAction {
    std::optional<shell::StatusUpdate> status;
    std::optional<std::string> strings_counter;  // written straight into the strings counter
    std::optional<ScanFigures> figures;          // written into the Results tab
};

// "gui", "fallback" or "full".
std::string scan_kind_of_event(const std::string& event, const nlohmann::ordered_json& data);

// What one event shows. `seconds_since_start` is the time since the run started, when known.
DispatchAction dispatch_scan_event(const std::string& event, const nlohmann::ordered_json& data,
                                   const std::optional<double>& seconds_since_start);

}  // namespace vantorell::workspace
