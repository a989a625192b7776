// Writing exports: the registry's dialog data, atomic replacement, and what a failed export
// leaves behind.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "core/export/export_preview.h"
#include "core/export/format_registry.h"
#include "core/export/group_export.h"
#include "core/export/per_file_export.h"
#include "export_test_support.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace vantorell::exports {
namespace {

namespace fs = std::filesystem;
using testing::fixed_moment;
using testing::make_record;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;
using Json = io::Json;

// Files may not grow past `bytes` while it lives: writes beyond fail as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of ending the test
    // process; only the soft limit is lowered, so the destructor can raise it back to the saved
    // value.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Each of the twelve formats must report its exact caption, save-dialog title and filter string,
// with dialog_filter joining the patterns by ";;".
TEST(ExportRegistryTest, DialogDataOfEveryFormat) {
    struct Row {
        ExportFormat format;
        const char* caption;
        const char* title;
        const char* filter;
    };
    const Row rows[] = {
        {ExportFormat::TranslationsJson, "Translations JSON", "Save the language file",
         "Language JSON (*.json);;All Files (*)"},
        {ExportFormat::Po, "PO (Gettext)", "Save PO file", "Gettext PO (*.po);;All Files (*)"},
        {ExportFormat::Pot, "POT (Template)", "Save POT file",
         "Gettext POT (*.pot);;All Files (*)"},
        {ExportFormat::Yaml, "YAML", "Save YAML file",
         "YAML (*.yaml);;YAML (*.yml);;All Files (*)"},
        {ExportFormat::Ini, "INI Config", "Save INI file", "INI (*.ini);;All Files (*)"},
        {ExportFormat::Arb, "ARB (Flutter)", "Save ARB file", "ARB (*.arb);;All Files (*)"},
        {ExportFormat::Android, "Android XML", "Save Android strings.xml",
         "Android XML (*.xml);;All Files (*)"},
        {ExportFormat::IosStrings, "iOS Strings", "Save iOS strings file",
         "iOS Strings (*.strings);;All Files (*)"},
        {ExportFormat::Xliff, "XLIFF", "Save XLIFF file",
         "XLIFF (*.xliff);;XLIFF (*.xlf);;All Files (*)"},
        {ExportFormat::FullJson, "Full JSON", "Save the Vantorell project",
         "Vantorell JSON (*.json)"},
        {ExportFormat::Csv, "CSV", "Save CSV", "CSV (*.csv)"},
        {ExportFormat::TextReport, "Plain Text", "Save the report", "Text (*.txt)"},
    };
    for (const Row& row : rows) {
        const FormatSpec& format_info = format_spec(row.format);
        EXPECT_STREQ(format_info.caption, row.caption);
        EXPECT_STREQ(format_info.dialog_title, row.title);
        EXPECT_EQ(dialog_filter(format_info), row.filter) << row.caption;
    }
    // The default suffix is added only when the path has none; an existing different suffix stays.
    EXPECT_EQ(with_default_suffix("/out/strings", ".xml"), fs::path("/out/strings.xml"));
    EXPECT_EQ(with_default_suffix("/out/strings.txt", ".xml"), fs::path("/out/strings.txt"));
    EXPECT_EQ(fill("✅ {n} keys saved in {file}", {{"{n}", "3"}, {"{file}", "a.json"}}),
              "✅ 3 keys saved in a.json");
}

TEST(ExportWriteTest, FailedExportsLeaveTheEarlierFileAsItWas) {
    TempDir dir;
    const fs::path target = dir.write("strings.xml", "earlier export");
    // A BEL control character in the translation makes the XML export refuse, and the target must
    // keep its earlier text.
    const i18n::StringRecordList bad = {make_record({1, "x", "bell\x07"})};
    const ExportOutcome refused =
        export_to_file(format_spec(ExportFormat::Android), bad, ExportContext{}, target);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("U+0007"), std::string::npos);
    EXPECT_EQ(read_all(target), "earlier export");

    // A full disk: the new content cannot be written completely.
    const i18n::StringRecordList records = {make_record({1, std::string(4096, 'x'), "y"})};
    const fs::path report = dir.write("report.txt", "earlier report");
    {
        // With files capped at 1024 bytes, a report holding a 4096-character text cannot be
        // written in full.
        FileSizeLimit limit(1024);
        const ExportOutcome full =
            export_to_file(format_spec(ExportFormat::TextReport), records, ExportContext{}, report);
        EXPECT_FALSE(full.ok);
        EXPECT_FALSE(full.error.empty());
    }
    EXPECT_EQ(read_all(report), "earlier report");
    // Two entries, strings.xml and report.txt, show that neither failure left a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

    // A folder that does not exist.
    const ExportOutcome missing = export_to_file(format_spec(ExportFormat::Csv), records,
                                                 ExportContext{}, dir / "no" / "such.csv");
    EXPECT_FALSE(missing.ok);

    // Without the cap, the same export succeeds, so the earlier failure came from the size limit
    // alone.
    const ExportOutcome written =
        export_to_file(format_spec(ExportFormat::TextReport), records, ExportContext{}, report);
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.count, 1u);
    EXPECT_NE(read_all(report), "earlier report");
}

TEST(ExportWriteTest, PerFileExportNeverOverwritesWithinARun) {
    const i18n::StringRecordList records = {
        make_record({1, "a", "", {}, {}, "/p/app.py"}),
        make_record({2, "b", "", {}, {}, "/p/lib/app.py"}),
        make_record({3, "c", "", {}, {}, "/p/app_2.py"}),
        make_record({4, "d", "", {}, {}, "/p/more/app.py"}),
        make_record({5, "e", "", {}, {}, "/p/app.py"}),
    };
    // Records 1 and 5 share /p/app.py and go to one output. /p/app_2.py keeps app_2 as its own
    // stem, so the /p/lib copy of app.py skips to app_3 and the /p/more copy to app_4, in
    // first-seen order.
    const auto outputs = render_per_file(records, ExportContext{fixed_moment(), std::nullopt});
    std::vector<std::string> names;
    for (const auto& output : outputs) names.push_back(output.file_name);
    // The natural name of app_2.py is kept; the second and third app.py are numbered around it.
    EXPECT_EQ(names, (std::vector<std::string>{"app_locale.json", "app_3_locale.json",
                                               "app_2_locale.json", "app_4_locale.json"}));
    // Records without their own key get string_ followed by the id, and an empty translation is
    // written as an empty value.
    EXPECT_EQ(Json::parse(outputs[0].text)["translations"],
              Json({{"string_1", ""}, {"string_5", ""}}));

    TempDir dir;
    const PerFileResult result = write_per_file(dir.path(), outputs);
    EXPECT_EQ(result.files, 4u);
    // keys counts records over all files: 2 + 1 + 1 + 1 = 5.
    EXPECT_EQ(result.keys, 5u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
    EXPECT_EQ(Json::parse(read_all(dir / "app_3_locale.json"))["metadata"]["source_file"],
              "/p/lib/app.py");
    EXPECT_EQ(per_file_message(result, dir.path()),
              "✅ 4 files created\n📁 Path: " + dir.path().string() + "\n🔑 Total keys: 5");

    // A missing output folder throws instead of returning a partial result.
    EXPECT_THROW(write_per_file(dir / "missing", outputs), std::runtime_error);
}

// Builds a scan of count records with ids from 1 and fixed summary figures, so the JSON summary
// can be checked.
workspace::ScanResults scan_of(std::size_t count) {
    workspace::ScanResults results;
    results.elements_count = static_cast<std::int64_t>(count);
    results.files_count = 1;
    results.languages_count = 1;
    results.processing_time = "1.5 seconds";
    for (std::size_t i = 0; i < count; ++i) {
        results.strings.push_back(
            make_record({static_cast<int>(i + 1), "text " + std::to_string(i)}));
    }
    return results;
}

TEST(ExportWriteTest, GroupExportWritesThreeCappedFiles) {
    auto results = scan_of(1500);
    // Record 1 gets overlong text and translation to show the CSV cutting each field to 500
    // characters.
    results.strings[0]->text = std::string(600, 'a');
    results.strings[0]->translated = std::string(550, 'b');
    TempDir dir;
    const auto clock = [] { return fixed_moment(); };
    // The injected clock fixes the timestamp part of every file name.
    const GroupExportResult group = group_export(dir.path(), results, clock);

    EXPECT_EQ(group.names, (std::vector<std::string>{"export_20261214_144105_Complete_JSON.json",
                                                     "export_20261214_144105_CSV.csv",
                                                     "export_20261214_144105_plain_text.txt"}));
    EXPECT_TRUE(group.errors.empty());
    const Json json = Json::parse(read_all(dir / group.names[0]));
    EXPECT_EQ(json["success"], true);
    EXPECT_EQ(json["summary"]["processing_time"], "1.5 seconds");
    // The complete JSON keeps all 1500 records, while the CSV and text files are capped.
    EXPECT_EQ(json["data"]["strings"].size(), 1500u);

    const std::string csv = read_all(dir / group.names[1]);
    // Rows are counted by their CRLF endings.
    std::size_t rows = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos;
         at = csv.find("\r\n", at + 2)) {
        ++rows;
    }
    EXPECT_EQ(rows, 1001u);  // header and 1000 records
    EXPECT_EQ(csv.find(std::string(501, 'a')), std::string::npos);
    // The first data row holds the id, then the text and the translation each cut to 500
    // characters.
    EXPECT_NE(csv.find("1," + std::string(500, 'a') + "," + std::string(500, 'b') + ","),
              std::string::npos);

    const std::string text = read_all(dir / group.names[2]);
    // The text report numbers its entries and stops after the 500th.
    EXPECT_NE(text.find("[500] app.py (Line: 1)"), std::string::npos);
    EXPECT_EQ(text.find("[501]"), std::string::npos);
    // The message names the folder, then the three file names joined by commas.
    EXPECT_EQ(group_export_message(group, dir.path()),
              "✅ 3 The file was saved in the folder:\n" + dir.path().string() + "\n\n• " +
                  group.names[0] + ", " + group.names[1] + ", " + group.names[2]);
}

TEST(ExportWriteTest, GroupExportGoesOnPastAFailedFile) {
    TempDir dir;
    // The CSV's name is taken by a folder.
    fs::create_directory(dir / "export_20261214_144105_CSV.csv");
    // The capture collects the console warning logged for the failed file.
    vantorell::testing::ConsoleCapture console;
    const GroupExportResult group =
        group_export(dir.path(), scan_of(2), [] { return fixed_moment(); });
    // The other two files are still written; the single error starts with the format's caption.
    EXPECT_EQ(group.names.size(), 2u);
    ASSERT_EQ(group.errors.size(), 1u);
    EXPECT_EQ(group.errors[0].rfind("CSV: ", 0), 0u);
    EXPECT_TRUE(console.has_prefix("⚠️ Error in issuance CSV: "));
}

TEST(ExportPreviewTest, FiguresAndText) {
    i18n::StringRecordList records;
    for (int i = 0; i < 1234; ++i) {
        // Every record has a translation text, yet only the translated field counts: the even
        // indices 0 to 1232 get "done", which makes 617 records.
        auto record = make_record({i + 1, "t", "translation only"});
        if (i % 2 == 0) record->translated = "done";
        records.push_back(record);
    }
    records[1]->translated = "";  // present but empty: not translated
    const PreviewFigures figures = preview_figures("shop", records);
    // 617 of 1234 gives the 50.0% in the text, and the total is printed with a thousands
    // separator.
    EXPECT_EQ(figures.translated, 617);
    const std::string text = export_preview_text(figures, "Only translated ones", "UTF-16");
    EXPECT_EQ(text,
              "📊 Issue preview\n\n📁 Project information:\n• Name of the project: shop\n"
              "Total number of fields: 1,234\nNumber of translations: 617\n"
              "Translation percentage: 50.0%\n\nAvailable formats:\n"
              "• Full JSON: Contains all scan information\n"
              "• JSON Translations: Only translated strings\n• CSV: can be opened in Excel\n"
              "• Plain text: readable format\n• Excel: full table\n"
              "• Injection: apply to original files\n\n⚙️ Current settings:\n"
              "Scope: Only translated ones\n• Encoding: UTF-16\n");
    // An empty list reports 0.0% rather than dividing by zero.
    const std::string empty =
        export_preview_text(preview_figures("Unknown", {}), "All Data", "UTF-8");
    EXPECT_NE(empty.find("Translation percentage: 0.0%"), std::string::npos);
}

}  // namespace
}  // namespace vantorell::exports
