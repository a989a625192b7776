#pragma once
// A tight JSON scanner for the forms the program's own files use (objects, arrays, strings,
// whole numbers, true, false, null), several times faster than the general parser on a
// 40 MB cache file. It feeds the same SAX interface; anything else (fractions, exponents,
// huge numbers, deep nesting, any syntax error) makes it give up, and the caller parses the
// text again with the general parser, which also gives the exact error.

#include <string_view>

#include "core/io/json_file.h"

namespace vantorell::translate {

// False when the scanner gave up; the handler may then hold part of the events. The text
// must be valid UTF-8.
bool fast_json_sax(std::string_view text, nlohmann::json_sax<io::Json>& sax);

}  // namespace vantorell::translate
