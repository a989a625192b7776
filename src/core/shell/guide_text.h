#pragma once
// The text of the "Guide" window.

#include <string>

namespace vantorell::shell {

inline constexpr const char* kGuideWindowTitle = "🆘 Software usage guide ";

std::string guide_text();

}  // namespace vantorell::shell
