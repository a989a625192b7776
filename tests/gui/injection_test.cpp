/*
 * Tests injection of translations into project source files. It covers the report texts on their
 * own and the windows that start, run, retry and report an injection. `result_with` builds a
 * synthetic run result with a chosen number of successful files (two changes each) and failed
 * files, so the report and window tests need no real run. The fixture replaces the method-choice
 * dialog with a callback that records the translation count and returns `method`. Real runs write
 * on a background writer, so tests wait on `results_windows` and `writing()` before checking
 * files. Hooks on `injector->write_file` make chosen writes fail or block.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "core/inject/reports/injection_reports.h"
#include "core/io/atomic_file.h"
#include "gui/injection/injection_method_dialog.h"
#include "gui/injection/injection_progress_window.h"
#include "gui/injection/injection_results_window.h"
#include "gui/injection/injection_run.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace vantorell::gui {
namespace {

namespace fs = std::filesystem;
namespace reports = inject::reports;
using inject::FailedFile;
using inject::FileDetail;
using inject::InjectionRunResult;
using vantorell::testing::TempDir;

// Reads the whole file in binary mode, so line endings are compared exactly as written.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> tab_titles(const InjectionResultsWindow& w) {
    std::vector<std::string> titles;
    for (int i = 0; i < w.notebook->count(); ++i)
        titles.push_back(w.notebook->tabText(i).toStdString());
    return titles;
}

// Each successful file is `/p/okN.py` with 2 changes, and each failed file is `/p/badN.py` with
// one fixed reason. For example, `result_with(2, 1)` gives 3 files in total and 4 changes.
InjectionRunResult result_with(std::size_t ok, std::size_t failed) {
    InjectionRunResult r;
    r.success = true;
    r.results = inject::RunCounts{};
    r.execution_time = 0.25;
    r.summary.total_files = ok + failed;
    r.summary.successful = ok;
    r.summary.failed = failed;
    for (std::size_t i = 0; i < ok; ++i) {
        const std::string path = "/p/ok" + std::to_string(i) + ".py";
        r.successful_files.push_back(path);
        FileDetail d;
        d.file = "ok" + std::to_string(i) + ".py";
        d.full_path = path;
        d.changes = 2;
        d.status = "success";
        r.details.push_back(d);
        r.summary.total_changes += 2;
    }
    for (std::size_t i = 0; i < failed; ++i) {
        r.failed_files.push_back({"/p/bad" + std::to_string(i) + ".py", "No injection was done",
                                  std::nullopt, std::nullopt, std::nullopt});
    }
    return r;
}

// ---- report texts -------------------------------------------------------------------------

TEST(InjectionReports, RatesAndVerdicts) {
    // The rate is a whole percentage rounded down: 2 of 3 is 66.67, reported as 66. An empty run
    // gives 0 instead of dividing by zero.
    EXPECT_EQ(reports::rate(2, 3), 66u);
    EXPECT_EQ(reports::rate(29, 100), 29u);
    EXPECT_EQ(reports::rate(0, 0), 0u);
    const struct {
        std::size_t ok, failed;
        const char* verdict;
    } cases[] = {{0, 0, "• Status: Excellent 👍\n"},
                 {3, 1, "• Status: Good 👌\n• 3 out of 4 files succeeded.\n"},
                 {2, 2, "• Status: Needs Review ⚠️\n• Only 2 out of 4 files succeeded.\n"}};
    for (const auto& c : cases) {
        const std::string text = reports::stats_report(result_with(c.ok, c.failed), {});
        EXPECT_NE(text.find(c.verdict), std::string::npos) << text;
    }
    EXPECT_NE(reports::stats_report(result_with(0, 0), {}).find("• Success rate: 0%\n"),
              std::string::npos);
}

TEST(InjectionReports, SummaryCutsAtThirtyWhileSaveAllListsAll) {
    const auto r = result_with(31, 1);
    const std::string summary = reports::summary_report(r, {});
    EXPECT_EQ(
        summary.rfind(std::string(70, '=') + "\nDetailed Translation Injection Report\nDate: ", 0),
        0u);
    // The summary lists 30 successful files (ok0 to ok29), then counts the one left over instead
    // of naming it.
    EXPECT_NE(summary.find("  • ok29.py\n  • ... and 1 more files\n"), std::string::npos);
    EXPECT_EQ(summary.find("ok30.py"), std::string::npos);
    EXPECT_NE(summary.find("\n1. File: /p/bad0.py\n   Reason: No injection was done\n"),
              std::string::npos);
    // A failed file with no error code prints no code line in the summary.
    EXPECT_EQ(summary.find("Error code"), std::string::npos);
    const std::string saved = reports::successful_files_report(r.successful_files, r, {});
    // The saved report lists all 31 files. The last is numbered 31 and shows its path and changes,
    // followed by a 40-dash rule.
    EXPECT_NE(saved.find("31. ok30.py\nPath: /p/ok30.py\nChanges: 2\n" + std::string(40, '-')),
              std::string::npos);
    EXPECT_NE(reports::successful_files_tab_report(r.successful_files, r, {}).find("31. ok30.py\n"),
              std::string::npos);
}

TEST(InjectionReports, FailedVariantsDifferInTheCodeLine) {
    const std::vector<FailedFile> failed = {
        {"/p/a.py", "", std::nullopt, std::nullopt, std::nullopt},
        {"/p/b.py", "locked", "EXCEPTION", 3, std::nullopt}};
    const std::string all = reports::failed_files_report(failed, {});
    // An empty reason prints as "Uncertain reason".
    EXPECT_NE(all.find("1.File: /p/a.py\nReason: Uncertain reason\n" + std::string(50, '-')),
              std::string::npos);
    EXPECT_NE(
        all.find("2.File: /p/b.py\nReason: locked\nError Code: EXCEPTION\nTranslations count: 3\n"),
        std::string::npos);
    const std::string tab = reports::failed_files_tab_report(failed, {});
    // The full report omits a missing code, while the tab version prints "Unknown" for it. It also
    // puts a space after the number.
    EXPECT_NE(tab.find("1. File: /p/a.py\nReason: Uncertain reason\nError code: Unknown\n"),
              std::string::npos);
}

TEST(InjectionReports, MessageTexts) {
    inject::TranslationValidationReport report;
    report.valid = false;
    for (int i = 1; i <= 12; ++i) report.issues.push_back("issue " + std::to_string(i));
    report.valid_count = 3;
    report.invalid_count = 12;
    const std::string text = reports::validation_problems_text(report);
    EXPECT_NE(
        text.find(
            "10. issue 10\n\n... and 2 Another problem\n\nOut of 15 translations, 12 have issues."),
        std::string::npos)
        << text;
    // Only the first 10 issues are listed, and the other 2 are counted. The total of 15 is 3 valid
    // plus 12 invalid.
    EXPECT_EQ(text.find("issue 11"), std::string::npos);

    InjectionRunResult failed;
    failed.error = "broken";
    failed.error_code = "X";
    failed.failed_files.resize(2);
    EXPECT_EQ(reports::injection_error_text(failed),
              "Injection error:\n\nbroken\n\nError code: X\n\nNumber of failed files: 2");
    // A default result with no error text reports "Unknown error" and prints no code or count
    // lines.
    EXPECT_EQ(reports::injection_error_text(InjectionRunResult{}),
              "Injection error:\n\nUnknown error");
    EXPECT_EQ(reports::all_report_names("S")[1], "S_failed_files.txt");
}

// ---- windows ------------------------------------------------------------------------------

class InjectionTest : public vantorell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The callback stands in for the method dialog so runs need no user input. It records how
        // many translations the run offered.
        run()->method_chooser = [this](std::size_t count) {
            chooser_count = count;
            return method;
        };
    }
    void TearDown() override {
        // Each results window the run kept is deleted before the base fixture tears down the main
        // window.
        for (auto& w : run()->results_windows) delete w.data();
        WindowTest::TearDown();
    }

    InjectionRun* run() { return window->injection_run; }
    QPushButton* start_button() { return window->findChild<QPushButton*>("inject_files_btn"); }

    void add_record(int id, const std::string& text, const std::string& file,
                    std::optional<std::string> translated) {
        auto r = std::make_shared<i18n::StringRecord>();
        r->id = id;
        r->text = text;
        r->file = file;
        r->line = 1;
        r->translated = std::move(translated);
        window->all_strings.push_back(r);
    }

    InjectionResultsWindow* wait_for_results(std::size_t n) {
        // Both waits are needed: a results window can appear before the writer has finished. Each
        // wait gives up after 20 seconds. The n-th window is returned by its 1-based number, or
        // null if it never appeared.
        EXPECT_TRUE(QTest::qWaitFor([&] { return run()->results_windows.size() >= n; }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run()->writing(); }, 20000));
        return run()->results_windows.size() >= n ? run()->results_windows[n - 1].data() : nullptr;
    }

    std::string method = "smart";
    std::size_t chooser_count = 0;
    TempDir project;
};

TEST_F(InjectionTest, MethodDialogKeepsOpenUntilAMethodIsChosen) {
    InjectionMethodDialog dialog(window, dialogs, 7);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Choice of injection method");
    // The dialog opens at 500×600 with no method preselected.
    EXPECT_EQ(dialog.size(), QSize(500, 600));
    EXPECT_FALSE(dialog.smart_radio->isChecked() || dialog.safe_radio->isChecked() ||
                 dialog.validate_radio->isChecked());
    dialog.continue_btn->click();
    EXPECT_EQ(dialogs.last("warning").title, "warning");
    EXPECT_EQ(dialogs.last("warning").text, "Please select a method");
    // Pressing continue without a choice warns and leaves the dialog open, with its choice still
    // "cancel".
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.choice(), "cancel");
    dialog.safe_radio->click();
    dialog.continue_btn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(), "safe");

    InjectionMethodDialog cancelled(window, dialogs, 1);
    cancelled.show();
    cancelled.validate_radio->click();
    cancelled.cancel_btn->click();
    // Cancelling discards the radio button that was picked.
    EXPECT_EQ(cancelled.choice(), "cancel");
}

TEST_F(InjectionTest, StartChecksStopWithTheirWarnings) {
    const struct {
        bool records, folder, translated;
        const char* warning;
    } cases[] = {{false, true, true, "First, scan the project"},
                 {true, false, true, "The direction of the project is not clear"},
                 {true, true, false, "There is no translation for injection"}};
    for (const auto& c : cases) {
        window->all_strings.clear();
        window->project_path.reset();
        if (c.records)
            add_record(
                1, "Hello", "a.py",
                c.translated ? std::optional<std::string>("Hi") : std::optional<std::string>("  "));
        if (c.folder) window->project_path = project.path();
        start_button()->click();
        EXPECT_EQ(dialogs.last("warning").text, c.warning);
        // Each failed check stops before the confirmation question.
        EXPECT_EQ(dialogs.count("ask_yes_no"), 0);
    }
}

TEST_F(InjectionTest, RunWritesTheProjectAndOpensTheResults) {
    project.write("app.py", "print(\"Hello\")\nprint(\"Bye\")\n");
    project.write("sub/other.py", "x = \"Nothing here\"\n");
    window->project_path = project.path();
    // Record 1 uses a project-relative path, and record 2 uses an absolute one. Both must land in
    // the same file.
    add_record(1, "Hello", "app.py", std::string(1234, 'a'));
    add_record(2, "Bye", (project.path() / "app.py").string(), "Ciao");
    // The text "Absent" does not occur in `sub/other.py`, so that file becomes the one failed
    // file. Record 4 has no translation and is not counted.
    add_record(3, "Absent", "sub/other.py", "Nope");
    add_record(4, "Untranslated", "app.py", std::nullopt);

    dialogs.yes_no_answers = {false};
    start_button()->click();
    EXPECT_EQ(dialogs.last("ask_yes_no").title, "Injection Confirmation");
    // 3 translations are counted. Their characters are 1234 + 4 ("Ciao") + 4 ("Nope") = 1,242,
    // printed with a thousands separator.
    EXPECT_EQ(dialogs.last("ask_yes_no").text,
              "📊 Total translations: 3 items\n📊 Characters: 1,242\n\nStart injection?");
    // Declining the confirmation ends the run before the method chooser is asked.
    EXPECT_EQ(chooser_count, 0u);

    dialogs.yes_no_answers = {true};
    start_button()->click();
    // The chooser receives the count of translations to inject (3).
    EXPECT_EQ(chooser_count, 3u);
    auto* results = wait_for_results(1);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(read_all(project.path() / "app.py"),
              "print(\"" + std::string(1234, 'a') + "\")\nprint(\"Ciao\")\n");
    EXPECT_EQ(results->windowTitle(), "Injection results");
    EXPECT_EQ(tab_titles(*results),
              (std::vector<std::string>{"📊 General statistics", "❌ Failed Files  (1)",
                                        "✅ Successful Files  (1)", "🔍 Full details",
                                        "⚙️ Management"}));
    // `app.py` took both translations, so the single successful file reports 2 changes.
    EXPECT_TRUE(results->details_text->toPlainText().contains("  • Total Changes: 2\n"));
    EXPECT_TRUE(start_button()->isEnabled());
    // After the run, the start button is enabled again and no progress window remains.
    EXPECT_EQ(window->findChildren<InjectionProgressWindow*>().size(), 0);
}

TEST_F(InjectionTest, TabsFollowTheResult) {
    const struct {
        std::size_t ok, failed;
        std::vector<std::string> titles;
        const char* outcome;
    } cases[] = {
        {0,
         0,
         {"📊 General statistics", "🔍 Full details", "⚙️ Management"},
         "🎉 All files have been successfully injected!"},
        {0,
         2,
         {"📊 General statistics", "❌ Failed Files  (2)", "🔍 Full details", "⚙️ Management"},
         "⚠️ No file was injected!"},
        {2,
         1,
         {"📊 General statistics", "❌ Failed Files  (1)", "✅ Successful Files  (2)",
          "🔍 Full details", "⚙️ Management"},
         "✅ 2 out of 3 files successfully injected."},
    };
    // The tabs follow the counts. The failed tab appears only with failures, and the successful
    // tab only with successes. Recommendations and one failed card per failed file appear only
    // when something failed.
    for (const auto& c : cases) {
        auto snapshot = std::make_shared<InjectionSnapshot>();
        auto* w = run()->_show_injection_results(result_with(c.ok, c.failed), snapshot);
        EXPECT_EQ(tab_titles(*w), c.titles);
        EXPECT_EQ(w->findChild<QLabel*>("outcome_label")->text().toStdString(), c.outcome);
        EXPECT_EQ(w->findChild<QWidget*>("recommendations_box") != nullptr, c.failed > 0);
        EXPECT_EQ(w->findChildren<QWidget*>("failed_card").size(),
                  static_cast<qsizetype>(c.failed));
        EXPECT_EQ(w->findChild<QLabel*>("running_time_label")->text(), "Running time: 0.25 Second");
    }
}

TEST_F(InjectionTest, SavesReportsAndClearsBackups) {
    auto* w =
        run()->_show_injection_results(result_with(2, 1), std::make_shared<InjectionSnapshot>());
    TempDir out;
    dialogs.path_answers = {QString::fromStdString(out.path().string())};
    w->findChild<QPushButton*>("save_all_reports_btn")->click();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 4u);
    // All four report names start with the same 15-character stamp. After sorting, the
    // failed-files report comes first.
    const std::string stamp = names[0].substr(0, 15);
    EXPECT_EQ(names, (std::vector<std::string>{
                         stamp + "_failed_files.txt", stamp + "_injection_stats.txt",
                         stamp + "_injection_summary.txt", stamp + "_successful_files.txt"}));
    EXPECT_EQ(
        read_all(out.path() / names[0]).rfind(std::string(60, '=') + "\nReport failed files", 0),
        0u);
    EXPECT_EQ(dialogs.last("info").text, QString("All reports in folder '%1' Saved.")
                                             .arg(QString::fromStdString(out.path().string())));

    const QString chosen = QString::fromStdString((out.path() / "details").string());
    dialogs.path_answers = {chosen};
    w->findChild<QPushButton*>("save_details_btn")->click();
    EXPECT_EQ(QString::fromStdString(read_all(out.path() / "details.txt")),
              w->details_text->toPlainText());
    // The chosen path has no extension, and ".txt" is added to it before saving. The file on disk
    // is therefore `details.txt`.
    EXPECT_EQ(dialogs.last("info").text, "report in" + chosen + ".txt'Saved.");
    EXPECT_EQ(dialogs.last("save_file").title, "Save the injection report");
    EXPECT_TRUE(dialogs.last("save_file").text.startsWith("injection_report_"));
    EXPECT_TRUE(dialogs.last("save_file").text.endsWith(".txt"));

    // The failure report is aimed into a folder that does not exist, so the save must report an
    // error.
    dialogs.path_answers = {QString::fromStdString((out.path() / "no-folder" / "x.txt").string())};
    w->findChild<QPushButton*>("save_failed_report_btn")->click();
    EXPECT_EQ(dialogs.last("save_file").title, "Save failure reports");
    EXPECT_EQ(dialogs.last("error").title, "Error saving");
    EXPECT_TRUE(dialogs.last("error").text.startsWith("Error saving report: "));

    // The backup folder is relative to the current folder, which is where the clear-backups action
    // looks.
    fs::create_directories(".kestrovane_backups");
    std::ofstream(".kestrovane_backups/a.py.backup.1") << "x";
    std::ofstream(".kestrovane_backups/a.py.backup.meta.1") << "{}";
    dialogs.yes_no_answers = {true};
    w->findChild<QPushButton*>("clear_backups_btn")->click();
    EXPECT_EQ(dialogs.last("ask_yes_no").title, "Delete Backups");
    EXPECT_EQ(dialogs.last("info").title, "Success");
    EXPECT_FALSE(fs::exists(".kestrovane_backups/a.py.backup.1"));

    w->findChild<QPushButton*>("injection_stats_btn")->click();
    EXPECT_TRUE(dialogs.last("info").text.endsWith("Success rate: 0%"));
    w->findChild<QPushButton*>("validate_all_btn")->click();
    // Validate-all reads the main window's workspace, which holds no scan in this test.
    EXPECT_EQ(dialogs.last("warning").text, "First, scan a project");
}

TEST_F(InjectionTest, RetriesAFailedFileAfterItsCauseIsFixed) {
    project.write("a.py", "print(\"One\")\n");
    project.write("sub/b.py", "print(\"Two\")\n");
    window->project_path = project.path();
    add_record(1, "One", "a.py", "Uno");
    add_record(2, "Two", "sub/b.py", "Dos");
    // The cause: sub/b.py cannot be written.
    run()->injector->write_file = [](const fs::path& path, std::string_view data) {
        // Writes to `b.py` fail with a reason, and every other path is written normally.
        if (path.filename() == "b.py") return io::WriteResult{false, "locked: " + path.string()};
        return io::write_file_atomic(path, data);
    };
    dialogs.yes_no_answers = {true};
    start_button()->click();
    auto* results = wait_for_results(1);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->result().failed_files.size(), 1u);
    // The failed file is left as it was.
    EXPECT_EQ(read_all(project.path() / "sub/b.py"), "print(\"Two\")\n");

    results->findChild<QPushButton*>("retry_file_btn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("error") > 0; }, 20000));
    // While the hook still fails the write, retrying the single file shows an error box.
    EXPECT_EQ(dialogs.last("error").text, "Failed to retry file b.py.\n\nError: Unknown");

    run()->injector->write_file = io::write_file_atomic;
    // The workspace changes after the run; the retry works on the run's own copies.
    window->all_strings.clear();
    // The retry finds the records in the run's snapshot, even though `all_strings` has just been
    // emptied.
    results->findChild<QPushButton*>("retry_file_btn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("info") > 0; }, 20000));
    EXPECT_EQ(dialogs.last("info").title, "Success");
    EXPECT_EQ(dialogs.last("info").text, "File b.py successfully injected.\n\nTotal changes: 1");
    EXPECT_EQ(read_all(project.path() / "sub/b.py"), "print(\"Dos\")\n");
    // Retrying `b.py` leaves the already injected `a.py` as it was.
    EXPECT_EQ(read_all(project.path() / "a.py"), "print(\"Uno\")\n");
}

TEST_F(InjectionTest, RetryAllOpensANewResultsWindow) {
    project.write("a.py", "print(\"One\")\n");
    window->project_path = project.path();
    auto snapshot = std::make_shared<InjectionSnapshot>();
    snapshot->project_path = project.path().string();
    // The snapshot holds its own record, so the retry does not depend on the workspace.
    auto record = inject::injection_record([] {
        i18n::StringRecord r;
        r.id = 1;
        r.text = "One";
        r.file = "a.py";
        r.line = 1;
        r.translated = "Uno";
        return r;
    }());
    snapshot->records = {record};
    auto result = result_with(0, 0);
    // One entry is absolute and one relative, and both name `a.py`.
    result.failed_files = {
        {(project.path() / "a.py").string(), "x", std::nullopt, std::nullopt, std::nullopt},
        {"a.py", "y", std::nullopt, std::nullopt, std::nullopt}};
    auto* first = run()->_show_injection_results(result, snapshot);
    dialogs.yes_no_answers = {true};
    first->findChild<QPushButton*>("retry_all_btn")->click();
    EXPECT_EQ(dialogs.last("ask_yes_no").text,
              "Do you want for everyone? 2 Failed file, try again?");
    auto* second = wait_for_results(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Both entries name the same file: its record is injected once.
    EXPECT_EQ(read_all(project.path() / "a.py"), "print(\"Uno\")\n");
    // Because the two names resolve to one file, the record is injected only once.
    EXPECT_EQ(second->result().summary.total_changes, 1u);
}

TEST_F(InjectionTest, ValidationProblemsCanInjectOnlyTheValidOnes) {
    project.write("a.py", "print(\"One\")\nprint(\"Two {x}\")\n");
    window->project_path = project.path();
    add_record(1, "One", "a.py", "Uno");
    // The translation "Dos {x" has an unclosed brace where the source has `{x}`, so the validate
    // method flags it.
    add_record(2, "Two {x}", "a.py", "Dos {x");
    method = "validate";
    // The first answer confirms the injection, and the second declines injecting only the valid
    // translations.
    dialogs.yes_no_answers = {true, false};
    start_button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("ask_yes_no") == 2; }, 20000));
    EXPECT_EQ(dialogs.last("ask_yes_no").title, "Validation problems");
    EXPECT_TRUE(dialogs.last("ask_yes_no")
                    .text.endsWith("\n\nDo you want only valid translations to be injected?"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run()->writing(); }, 20000));
    // Declining the valid-only injection leaves the file unchanged.
    EXPECT_EQ(read_all(project.path() / "a.py"), "print(\"One\")\nprint(\"Two {x}\")\n");

    dialogs.yes_no_answers = {true, true};
    start_button()->click();
    auto* results = wait_for_results(1);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(read_all(project.path() / "a.py"), "print(\"Uno\")\nprint(\"Two {x}\")\n");
}

TEST_F(InjectionTest, CopiesDetailsAndMissingFiles) {
    auto result = result_with(1, 0);
    result.failed_files = {
        {"/p/sub/locked.py", "denied", "EXCEPTION", 3, std::nullopt},
        {(project.path() / "gone.py").string(), "", std::nullopt, std::nullopt, std::nullopt}};
    auto snapshot = std::make_shared<InjectionSnapshot>();
    snapshot->project_path = project.path().string();
    auto* w = run()->_show_injection_results(result, snapshot);
    auto cards = w->findChildren<QWidget*>("failed_card");
    ASSERT_EQ(cards.size(), 2);

    cards[0]->findChild<QPushButton*>("copy_failed_path_btn")->click();
    EXPECT_EQ(dialogs.clipboard, "/p/sub/locked.py");
    EXPECT_EQ(dialogs.count("info"), 1);
    EXPECT_EQ(dialogs.last("info").text, "Text copied to clipboard");
    cards[1]->findChild<QPushButton*>("copy_reason_btn")->click();
    EXPECT_EQ(dialogs.clipboard, "the reason is unclear");
    w->findChild<QPushButton*>("copy_all_reasons_btn")->click();
    EXPECT_EQ(dialogs.clipboard,
              "Cause of errors:\n\n1. locked.py: denied\n2. gone.py: Uncertain reason\n");

    cards[0]->findChild<QPushButton*>("view_details_btn")->click();
    auto* dialog = window->findChild<QWidget*>("error_details_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Error details - locked.py");
    const int infos = dialogs.count("info");
    dialog->findChild<QPushButton*>("copy_general_info_btn")->click();
    // Copying the general info raises two info boxes. The last of them confirms the summary copy.
    EXPECT_EQ(dialogs.count("info"), infos + 2);
    EXPECT_EQ(dialogs.last("info").text, "Error summary copied to clipboard");
    EXPECT_TRUE(dialogs.clipboard.startsWith(
        "Error summary for file: locked.py\n\n    📁 Path: /p/sub/locked.py\n"));
    dialog->close();

    // No record of the run names the file.
    cards[1]->findChild<QPushButton*>("retry_file_btn")->click();
    // The snapshot has no records, so the retry warns and never starts a writer.
    EXPECT_EQ(dialogs.last("warning").text, "No translation found for this file");
    EXPECT_FALSE(run()->writing());

    w->findChild<QPushButton*>("view_file_btn")->click();
    // The first window's successful file `/p/ok0.py` does not exist, so viewing it warns instead
    // of opening it.
    EXPECT_EQ(dialogs.last("warning").text, "File not found:\n/p/ok0.py");
    project.write("ok0.py", "");
    auto found = result_with(0, 0);
    found.successful_files = {(project.path() / "ok0.py").string()};
    found.details = {FileDetail{
        "ok0.py", found.successful_files[0], 0, "no_changes", {}, {}, std::nullopt, false}};
    auto* w2 = run()->_show_injection_results(found, snapshot);
    // A detail with the "no_changes" status is shown as "No change".
    EXPECT_EQ(w2->findChild<QLabel*>("status_label")->text(), "📊 Status: ⚪ No change");
    w2->findChild<QPushButton*>("view_file_btn")->click();
    // For a file that exists, viewing opens its folder, here the project folder.
    EXPECT_EQ(dialogs.last("open_path").title, QString::fromStdString(project.path().string()));
}

TEST_F(InjectionTest, AFailedRunShowsTheErrorBox) {
    // A missing project folder makes the whole run fail.
    window->project_path = project.path() / "missing";
    add_record(1, "One", "a.py", "Uno");
    dialogs.yes_no_answers = {true};
    start_button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count("error") > 0; }, 20000));
    EXPECT_EQ(dialogs.last("error").title, "Injection error");
    EXPECT_TRUE(dialogs.last("error").text.startsWith("Injection error:\n\n"));
    // A failed run opens no results window and enables the start button again.
    EXPECT_TRUE(run()->results_windows.empty());
    EXPECT_TRUE(start_button()->isEnabled());
}

TEST_F(InjectionTest, OneWriterAtATimeAndClosingWaitsForTheFileInHand) {
    project.write("a.py", "print(\"One\")\n");
    window->project_path = project.path();
    add_record(1, "One", "a.py", "Uno");
    auto* earlier =
        run()->_show_injection_results(result_with(0, 1), std::make_shared<InjectionSnapshot>());
    auto* retry_all = earlier->findChild<QPushButton*>("retry_all_btn");

    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto entered_once = std::make_shared<std::once_flag>();
    // The hook signals once, when the first write begins, then blocks until the test releases it.
    // This holds the writer inside a file while the checks run.
    run()->injector->write_file = [&, released, entered_once](const fs::path& path,
                                                              std::string_view data) {
        std::call_once(*entered_once, [&] { entered.set_value(); });
        released.wait();
        return io::write_file_atomic(path, data);
    };
    dialogs.yes_no_answers = {true};
    start_button()->click();
    auto entered_future = entered.get_future();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return entered_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        },
        20000));
    EXPECT_TRUE(run()->writing());
    EXPECT_FALSE(start_button()->isEnabled());
    // While writing, the start button is disabled and its tooltip shows the busy notice.
    EXPECT_EQ(start_button()->toolTip(), InjectionRun::busy_notice());
    EXPECT_FALSE(retry_all->isEnabled());
    run()->_inject_to_source_files();
    EXPECT_EQ(dialogs.last("warning").text, InjectionRun::busy_notice());
    // The retry-all call stops before asking. The one yes/no question counted is the start
    // confirmation.
    run()->_retry_all_failed(earlier->result().failed_files, std::make_shared<InjectionSnapshot>());
    EXPECT_EQ(dialogs.count("ask_yes_no"), 1);

    // Closing waits until the file in hand is written whole.
    std::thread releaser([&] { release.set_value(); });
    // The release comes from another thread because `destroy()` runs on this one. Either way, the
    // file must end written in full, not cut short by closing.
    window->destroy();
    releaser.join();
    EXPECT_EQ(read_all(project.path() / "a.py"), "print(\"Uno\")\n");
}

}  // namespace
}  // namespace vantorell::gui
