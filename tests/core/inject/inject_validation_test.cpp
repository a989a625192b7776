// Checks on translations before injection: which records stay out and what is said about them.

#include <gtest/gtest.h>

#include "core/inject/smart_injector.h"
#include "inject_test_support.h"

namespace vantorell::inject {
namespace {
using namespace vantorell::inject::testing;

TEST(InjectValidation, IssuesKeepRecordsOutWarningsDoNot) {
    const std::vector<InjectionRecord> records = {
        rec(1, "  ", "x", "a.py"),                  // no text: an issue
        rec(2, "Hello", " ", "a.py"),               // no translation: left out with a warning
        rec(3, "Hello", "Bonjour", ""),             // no file: stays, with a warning
        rec(4, "Hi {name}", "Salut {name", "a.py"),  // unbalanced braces in the translation
        rec(5, "Hi", "Salut {name", "a.py"),        // braces only matter when the text has some
        rec(6, "Hi {name", "Salut {name}", "a.py"),  // unbalanced text: a warning only
        rec(7, "Say \"hi", "Dis \"salut\"", "a.py"),  // unbalanced quotes in the text: a warning
        rec(8, "time", "l'heure", "a.py"),          // unbalanced quotes in the translation
    };
    const auto report = SmartInjector().validate_translations_for_injection(records);

    EXPECT_EQ(report.issues,
              (std::vector<std::string>{
                  R"(Translation without original text: {"id":1,"text":"  ","translated":"x","file":"a.py","line":null})",
                  "Akolad's translation is unbalanced: 1 {{0}}",
                  "The translation has unbalanced quotations"}));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "(ترجمه ناموفق)Hello...'",
                                   "Translation without file path: 'Hello...'",
                                   "The original text of Akulad is unbalanced: 1 {{0}}",
                                   "The original text has unbalanced quotations"}));
    std::vector<int> kept;
    for (const auto& r : report.valid_translations) kept.push_back(r.id.get<int>());
    EXPECT_EQ(kept, (std::vector<int>{3, 5, 6, 7}));
    EXPECT_FALSE(report.valid);
    EXPECT_EQ(report.valid_count, 4u);
    EXPECT_EQ(report.invalid_count, 4u);
}

TEST(InjectValidation, CleanListIsValidAndKeepsEveryRecordInOrder) {
    const auto report = SmartInjector().validate_translations_for_injection(
        {rec(1, "Open {file}", "Ouvrir {file}", "a.py"), rec(2, "It's", "Es ist", "b.py")});
    const Json j = to_json(report);
    EXPECT_EQ(j["valid"], true);
    EXPECT_EQ(j["issues"], Json::array());
    EXPECT_EQ(j["warnings"], Json({"The original text has unbalanced quotations"}));
    EXPECT_EQ(j["valid_count"], 2);
    EXPECT_EQ(j["invalid_count"], 0);
    EXPECT_EQ(j["valid_translations"][1]["text"], "It's");
}

}  // namespace
}  // namespace vantorell::inject
