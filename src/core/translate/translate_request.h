#pragma once
// The request of one translation attempt: the mobile translation page's address and headers.

#include <array>
#include <string>
#include <string_view>

namespace vantorell::translate {

// Browser identifications, exactly as sent (each ends with three dots).
inline constexpr std::array<const char*, 4> kUserAgents = {
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64)...",
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)...",
    "Mozilla/5.0 (X11; Linux x86_64)...",
    "Mozilla/5.0 (iPhone; CPU iPhone OS 14_0 like Mac OS X)...",
};

// Percent-encodes UTF-8 bytes: letters, digits, "_.-~" and "/" stay, every other byte becomes
// %XX with upper-case hex (a space is %20).
std::string quote_text(std::string_view text);

// <site>/m?sl=auto&tl=<dest>&q=<text>, both values encoded by quote_text.
std::string translate_page_url(std::string_view site_address, std::string_view text,
                               std::string_view dest);

// <site>/
std::string translate_referer(std::string_view site_address);

}  // namespace vantorell::translate
