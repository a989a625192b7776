/*
 * Builds the record set the golden-file tests export, fresh on each call. Records 1 and 4 share
 * key and source text but differ in file and translation; record 5 has a key but no text, file or
 * line; record 6 carries a translated value; the rest mix quotes, ampersands, angle brackets, a
 * line break and a path with a space.
 */
#pragma once
// The small record set of the golden-file tests.

#include "export_test_support.h"

namespace vantorell::exports::testing {

inline i18n::StringRecordList golden_records() {
    return {
        make_record({1, "Save file", "ذخیره فایل", "save_file", {}, "/project/app.py", "3"}),
        make_record({2, "Don't save", "", {}, {}, "/project/app.py", "7"}),
        make_record({3,
                     "Say \"hi\" & <bye>",
                     "خط ۱\nخط ۲",
                     "greeting",
                     {},
                     "/project/ui/main window.py",
                     "12"}),
        make_record({4, "Save file", "ذخیره", "save_file", {}, "/project/lib/app.py", "1"}),
        make_record({5, "", "", "empty_text", {}, "", nullptr}),
        make_record({6, "Main-Menu Title", "", "Main-Menu Title", "منو",
                     "/project/ui/main window.py", "20"}),
        make_record({7, "Tom & Jerry say \"<hi>\"", "", {}, {}, "/project/app.py", "30"}),
    };
}

}  // namespace vantorell::exports::testing
