// Every format over one small record set, byte for byte against its golden file.

#include <gtest/gtest.h>

#include "core/export/format_registry.h"
#include "core/export/group_export.h"
#include "core/export/per_file_export.h"
#include "golden_records.h"
#include "support/temp_dir.h"

namespace vantorell::exports {
namespace {

namespace fs = std::filesystem;
using testing::fixed_moment;
using testing::golden_records;
using vantorell::testing::read_all;

// The fixtures root comes from the VANTORELL_FIXTURES macro, and the golden files sit under its
// export/golden folder.
const fs::path kGolden = fs::path(VANTORELL_FIXTURES) / "export" / "golden";

// A fixed moment and project root make every rendering that uses them come out the same byte for
// byte.
ExportContext golden_context() {
    return {fixed_moment(), fs::path("/home/user/project")};
}

struct GoldenCase {
    ExportFormat format;
    const char* file;
    std::size_t count;
};

TEST(ExportGoldenTest, EveryFormatMatchesItsGoldenFile) {
    // Seven records: record 4 repeats record 1's key, record 5 has no text (POT only).
    const GoldenCase cases[] = {
        {ExportFormat::TranslationsJson, "translations.json", 5},
        {ExportFormat::Po, "translations.po", 5},
        {ExportFormat::Pot, "translations.pot", 6},
        {ExportFormat::Yaml, "translations.yaml", 5},
        {ExportFormat::Ini, "translations.ini", 5},
        {ExportFormat::Arb, "translations.arb", 5},
        {ExportFormat::Android, "strings.xml", 5},
        {ExportFormat::IosStrings, "Localizable.strings", 5},
        {ExportFormat::Xliff, "translations.xliff", 6},
        {ExportFormat::FullJson, "full.json", 7},
        {ExportFormat::Csv, "records.csv", 7},
        {ExportFormat::TextReport, "report.txt", 7},
    };
    // Fails as soon as the registry gains or loses a format without a matching case here.
    ASSERT_EQ(std::size(cases), export_formats().size());
    const auto records = golden_records();
    for (const GoldenCase& c : cases) {
        // Each format renders in memory, so only the text and the count are compared, with no file
        // written.
        const Rendered rendered = format_spec(c.format).render(records, golden_context());
        ASSERT_TRUE(rendered.ok()) << c.file << ": " << rendered.error;
        EXPECT_EQ(rendered.text, read_all(kGolden / c.file)) << c.file;
        // count is the number of entries a format wrote, which differs between the pair formats,
        // the template and the full dumps.
        EXPECT_EQ(rendered.count, c.count) << c.file;
    }
}

TEST(ExportGoldenTest, PerFileOutputsMatchTheirGoldenFiles) {
    // The records fall into four source files, named in order of first appearance; the space in
    // "main window" survives in the stem.
    const auto outputs = render_per_file(golden_records(), golden_context());
    const std::vector<std::string> names = {"app_locale.json", "main window_locale.json",
                                            "app_2_locale.json", "unknown_locale.json"};
    ASSERT_EQ(outputs.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(outputs[i].file_name, names[i]);
        EXPECT_EQ(outputs[i].text, read_all(kGolden / "per_file" / names[i])) << names[i];
    }
}

TEST(ExportGoldenTest, GroupTablesMatchTheirGoldenFiles) {
    const auto records = golden_records();
    // The group export's CSV and text tables are built from the same records and checked without
    // touching the disk.
    EXPECT_EQ(group_csv(records), read_all(kGolden / "group.csv"));
    EXPECT_EQ(group_text(records), read_all(kGolden / "group.txt"));
}

}  // namespace
}  // namespace vantorell::exports
