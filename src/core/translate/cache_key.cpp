/*
 * Builds cache keys by hashing the language pair together with the normalised text.
 */
#include "core/translate/cache_key.h"

#include "core/text/py_text.h"
#include "core/translate/md5.h"

namespace vantorell::translate {

std::string normalise_cache_text(std::string_view text) {
    return text::py_lower(text::py_strip(text));
}

std::string cache_key(std::string_view text, std::string_view target_lang,
                      std::string_view source_lang) {
    std::string joined;
    joined.reserve(source_lang.size() + target_lang.size() + text.size() + 2);
    // For text "  Hello ", target "fa" and the default source, the hashed string is
    // "auto:fa:hello".
    joined.append(source_lang).append(":").append(target_lang).append(":");
    joined += normalise_cache_text(text);
    return md5_hex(joined);
}

}  // namespace vantorell::translate
