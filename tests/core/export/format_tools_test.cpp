// Exports of hostile texts, read back by each format's reference reader: gettext for PO, POT and
// .strings, xmllint and a standard XML parser for XLIFF and Android, PyYAML and yaml-cpp for
// YAML, Python's csv and configparser, JSON parsers. The tests skip when a tool is missing.

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <map>

#include "core/export/android_format.h"
#include "core/export/export_pairs.h"
#include "core/export/format_registry.h"
#include "core/export/po_format.h"
#include "core/io/json_file.h"
#include "export_test_support.h"
#include "support/temp_dir.h"

namespace vantorell::exports {
namespace {

namespace fs = std::filesystem;
using testing::make_record;
using testing::quoted_path;
using testing::run_tool;
using Json = io::Json;
using TextMap = std::map<std::string, std::string>;

const fs::path kReadBack = fs::path(VANTORELL_FIXTURES) / "export" / "tools" / "read_back.py";

// Texts users have: every character class that needs care in one format or another.
const std::vector<std::string> kHostileValues = {
    "Say \"hi\"",
    "Don't stop",
    "C:\\new\\table\\",
    "tab\there",
    "two\nlines",
    "\nleading break",
    "trailing break\n",
    "\r\nwindows\r\n",
    "سلام دنیا، خوش آمدید",
    "😀 emoji 👍🏽",
    "@string/app_name",
    "?attr/colour",
    "yes",
    "1",
    "null",
    "~",
    "2026-12-14",
    "- item",
    "# hash",
    "key: value",
    "  padded  ",
    "'single'",
    "\"",
    "\\",
    "%s and %d",
    "<b>&amp;</b> ]]>",
    "end */ of comment",
    "next\xC2\x85line",
    "line\xE2\x80\xA8sep",
    "\xEF\xBB\xBF"
    "bom",
    "del\x7F"
    "char",
};

// Keys as the records may carry them: generated keys (also from punctuation), and ids.
const std::vector<std::string> kHostileKeys = {
    "save_file", "it's_a_the", "\"a\"_is_\"b\"",       "close*/_x", "ذخیره_فایل",
    "main_menu", "x\\y",       std::string(1100, 'k'),  // longer than a YAML implicit key may be
};

// Record i carries hostile value i; every third record has no key, so its id (digits) is used.
i18n::StringRecordList hostile_records(const std::vector<std::string>& values) {
    i18n::StringRecordList records;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::optional<std::string> key;
        if (i % 3 != 0) key = kHostileKeys[i % kHostileKeys.size()] + std::to_string(i);
        records.push_back(make_record({static_cast<int>(i + 1), "source text", values[i], key}));
    }
    return records;
}

TextMap expected_map(const i18n::StringRecordList& records) {
    TextMap out;
    for (const ExportPair& pair : merge_pairs(collect_pairs(records))) out[pair.key] = pair.value;
    return out;
}

class ExportToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::has_program("python3")) GTEST_SKIP() << "python3 is not installed";
    }

    fs::path export_file(ExportFormat format, const i18n::StringRecordList& records,
                         const std::string& name) {
        const fs::path path = dir / name;
        const ExportOutcome outcome =
            export_to_file(format_spec(format), records, ExportContext{}, path);
        EXPECT_TRUE(outcome.ok) << outcome.error;
        return path;
    }

    // Reads a file back through the Python readers and returns what they found.
    Json read_back(const std::string& kind, const fs::path& path) {
        const auto run =
            run_tool("python3 " + quoted_path(kReadBack) + " " + kind + " " + quoted_path(path));
        EXPECT_EQ(run.status, 0) << run.output;
        if (run.status != 0) return Json();
        return Json::parse(run.output);
    }

    static TextMap as_map(const Json& json) {
        TextMap out;
        for (const auto& [key, value] : json.items()) out[key] = value.get<std::string>();
        return out;
    }

    void require(const char* program) {
        if (!testing::has_program(program)) GTEST_SKIP() << program << " is not installed";
    }

    vantorell::testing::TempDir dir;
    const i18n::StringRecordList records = hostile_records(kHostileValues);
};

TEST_F(ExportToolsTest, PoPassesMsgfmtCheckAndReadsBack) {
    require("msgfmt");
    const fs::path po = export_file(ExportFormat::Po, records, "hostile.po");
    const auto check =
        run_tool("msgfmt -c -o " + quoted_path(dir / "hostile.mo") + " " + quoted_path(po));
    ASSERT_EQ(check.status, 0) << check.output;

    // The value's outer line breaks follow the key's (gettext requires it); all else is kept.
    TextMap expected;
    for (const auto& [key, value] : expected_map(records)) {
        expected[key] = po_align_line_breaks(key, value);
    }
    EXPECT_EQ(as_map(read_back("mo", dir / "hostile.mo")), expected);
    EXPECT_EQ(expected.at(pair_key(*records[6])), "trailing break");
    EXPECT_EQ(expected.at(pair_key(*records[7])), "\r\nwindows\r");
}

TEST_F(ExportToolsTest, PotPassesMsgfmtCheck) {
    require("msgfmt");
    const fs::path pot = export_file(ExportFormat::Pot, records, "hostile.pot");
    const auto check = run_tool("msgfmt -c -o /dev/null " + quoted_path(pot));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(ExportToolsTest, IosStringsReadBackWithGettext) {
    require("msgcat");
    const fs::path strings = export_file(ExportFormat::IosStrings, records, "hostile.strings");
    const auto accept = run_tool("msgcat --stringtable-input --stringtable-output -o /dev/null " +
                                 quoted_path(strings));
    ASSERT_EQ(accept.status, 0) << accept.output;
    EXPECT_EQ(accept.output.find("invalid"), std::string::npos) << accept.output;

    // gettext writes a PO file only for a catalogue that names its charset: a copy gets that
    // header entry at its end, after the exported bytes.
    const fs::path copy = dir / "with_charset.strings";
    {
        std::ofstream out(copy, std::ios::binary);
        out << vantorell::testing::read_all(strings)
            << "\n\"\" = \"Content-Type: text/plain; charset=UTF-8\\n\";\n";
    }
    const fs::path po = dir / "from_strings.po";
    const auto run =
        run_tool("msgcat --stringtable-input -o " + quoted_path(po) + " " + quoted_path(copy));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(as_map(read_back("po", po)), expected_map(records));
}

TEST_F(ExportToolsTest, XmlFormatsAreWellFormedAndReadBack) {
    require("xmllint");
    const fs::path xliff = export_file(ExportFormat::Xliff, records, "hostile.xliff");
    const fs::path android = export_file(ExportFormat::Android, records, "strings.xml");
    for (const fs::path& file : {xliff, android}) {
        const auto lint = run_tool("xmllint --noout " + quoted_path(file));
        EXPECT_EQ(lint.status, 0) << file << "\n" << lint.output;
    }

    Json units = Json::array();
    for (const ExportPair& pair : collect_pairs(records)) units.push_back({pair.key, pair.value});
    EXPECT_EQ(read_back("xliff", xliff), units);

    // Android reads its own escapes back to the same text.
    TextMap expected;
    for (const auto& [key, value] : expected_map(records)) expected[android_name(key)] = value;
    EXPECT_EQ(as_map(read_back("android", android)), expected);
}

TEST_F(ExportToolsTest, YamlReadsBackAsTheSameStrings) {
    const fs::path yaml = export_file(ExportFormat::Yaml, records, "hostile.yaml");
    const Json python = read_back("yaml", yaml);  // PyYAML, YAML 1.1: every scalar a string
    EXPECT_EQ(as_map(python["translations"]), expected_map(records));
    EXPECT_EQ(python["metadata"]["total_keys"], Json(expected_map(records).size()));
    EXPECT_TRUE(python["metadata"]["export_date"].is_string());

    const YAML::Node node = YAML::LoadFile(yaml.string());  // yaml-cpp, YAML 1.2
    TextMap cpp;
    for (const auto& entry : node["translations"]) {
        cpp[entry.first.as<std::string>()] = entry.second.as<std::string>();
    }
    EXPECT_EQ(cpp, expected_map(records));
}

TEST_F(ExportToolsTest, IniReadsBackWithConfigParser) {
    // configparser takes neither keys holding "=" nor keys that look like comments; the ids and
    // generated keys here are neither.
    const fs::path ini = export_file(ExportFormat::Ini, records, "hostile.ini");
    EXPECT_EQ(as_map(read_back("ini", ini)), expected_map(records));
}

TEST_F(ExportToolsTest, JsonFormatsReadBack) {
    const fs::path json = export_file(ExportFormat::TranslationsJson, records, "hostile.json");
    EXPECT_EQ(as_map(read_back("json", json)["translations"]), expected_map(records));

    const fs::path arb = export_file(ExportFormat::Arb, records, "hostile.arb");
    const Json arb_back = read_back("json", arb);
    for (const auto& [key, value] : expected_map(records)) {
        EXPECT_EQ(arb_back[key], Json(value)) << key;
        EXPECT_EQ(arb_back["@" + key]["description"], Json("Translation for " + key));
    }

    const fs::path full = export_file(ExportFormat::FullJson, records, "full.json");
    const Json full_back = read_back("json", full);
    ASSERT_EQ(full_back["strings"].size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(full_back["strings"][i]["translation"], Json(records[i]->translation));
    }
}

TEST_F(ExportToolsTest, CsvReadsBackWithPythonCsv) {
    const fs::path csv = export_file(ExportFormat::Csv, records, "hostile.csv");
    const Json rows = read_back("csv", csv);
    ASSERT_EQ(rows.size(), records.size() + 1);
    EXPECT_EQ(rows[0], Json({"ID", "Key", "Original", "Translation", "File", "Line", "Framework"}));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(rows[i + 1][3], Json(records[i]->translation)) << i;
        EXPECT_EQ(rows[i + 1][1], Json(records[i]->vantorell_key.value_or(""))) << i;
    }
}

}  // namespace
}  // namespace vantorell::exports
