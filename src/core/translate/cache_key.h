#pragma once
// The translation cache's key: texts that differ only in letter case or surrounding white space
// share one entry.

#include <string>
#include <string_view>

namespace vantorell::translate {

// py_lower(py_strip(text)).
std::string normalise_cache_text(std::string_view text);

// MD5 of "<source>:<target>:<normalised text>", as 32 lower-case hex digits.
std::string cache_key(std::string_view text, std::string_view target_lang,
                      std::string_view source_lang = "auto");

}  // namespace vantorell::translate
