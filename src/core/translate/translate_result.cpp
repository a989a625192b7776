/*
 * Gives each translation status a short message text.
 */
#include "core/translate/translate_result.h"

namespace vantorell::translate {

const char* to_string(TranslateStatus status) {
    switch (status) {
        case TranslateStatus::ok:
            return "ok";
        case TranslateStatus::blank:
            return "blank text";
        case TranslateStatus::no_result:
            return "no translation in the answer";
        case TranslateStatus::rate_limited:
            return "rate limited";
        case TranslateStatus::network:
            return "network error";
        case TranslateStatus::bad_body:
            return "undecodable answer";
        case TranslateStatus::time_limit:
            return "time limit";
        case TranslateStatus::cancelled:
            return "cancelled";
    }
    // Reached only for a value that matches no enumerator, such as one cast from an integer.
    return "unknown";
}

}  // namespace vantorell::translate
