#pragma once
// Reading the translation out of the answer page.

#include <optional>
#include <string>
#include <string_view>

namespace vantorell::translate {

// The text content of the first <div> whose class list holds "result-container", all
// descendant text joined, entities decoded, surrounding white space removed (py_strip).
// Nothing when the page has no such element. `html` is UTF-8.
std::optional<std::string> find_result_text(std::string_view html);

// The character set named by a Content-Type header ("text/html; charset=utf-8"), lower-case;
// empty when none is named.
std::string content_type_charset(std::string_view content_type);

struct DecodedBody {
    bool ok = false;
    std::string text;   // UTF-8
    std::string error;  // why the body could not be decoded
};

// Decodes a response body with its declared character set, UTF-8 when none is declared.
// Invalid bytes are an error, not replaced.
DecodedBody decode_body(std::string_view body, std::string_view content_type);

}  // namespace vantorell::translate
