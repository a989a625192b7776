#pragma once
// The scan callback every scanner reports through: an event name and a payload map. It runs
// synchronously on the scanning thread; an answer of false asks the scanner to stop where the
// scanner honours it.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vantorell::scan {

using ScanPayload = nlohmann::ordered_json;
using ScanCallback = std::function<bool(const std::string& event, const ScanPayload& data)>;

}  // namespace vantorell::scan
