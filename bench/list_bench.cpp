// Feeds 200,000 generated records through the scan intake and the strings tab's filters,
// offscreen, and prints how long listing, searching and clearing take.

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "core/io/json_file.h"
#include "core/log/console.h"
#include "core/workspace/scan_intake.h"
#include "gui/code_project_window.h"
#include "gui/scripted_dialog_service.h"
#include "gui/tabs/results_tab.h"
#include "gui/tabs/strings_tab.h"

namespace {

// Calls work once, directly, and returns the steady-clock time it took in seconds.
template <typename F>
double seconds_of(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when the caller chose none, so the bench runs
    // without a display; it must come before QApplication, which reads the variable.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    vantorell::log::set_console_sink([](std::string_view) {});
    // An optional first argument sets the record count; std::stoul throws on text that is not a
    // number.
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 200000;

    std::vector<vantorell::scan::PatternScanItem> items(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto& item = items[i];
        item.file = "/project/src/module" + std::to_string(i % 500) + "/file" + std::to_string(i % 4000) + ".py";
        item.line = static_cast<std::int64_t>(i % 900 + 1);
        item.text = "Message number " + std::to_string(i) + (i % 3 ? " for the user" : " پیام کاربر");
        item.original = item.text;
        item.language = "Python";
        item.framework = "python";
    }
    // The rows and records are built before any timing starts, so the listing figure excludes that
    // conversion.
    auto records = vantorell::workspace::records_from_rows(vantorell::workspace::rows_from_pattern_items(items));

    vantorell::gui::ScriptedDialogService dialogs;
    vantorell::gui::CodeProjectWindow window(dialogs);
    auto* strings = window.results_tab->strings_tab;
    // The tab is selected before timing, and each timed span ends with a viewport repaint, so
    // drawing the visible rows is counted in every figure.
    window.notebook->setCurrentIndex(1);

    const double listing = seconds_of([&] {
        window._handle_scan_result(std::move(records), "full");
        strings->results_tree->viewport()->repaint();
    });
    const double search = seconds_of([&] {
        strings->search_entry->setText("number 12345");
        strings->_apply_filters();
        strings->results_tree->viewport()->repaint();
    });
    // Read between search and clear, so it holds the size of the searched set, not the full list.
    const std::size_t search_rows = window.filtered_strings.size();
    const double clear = seconds_of([&] {
        strings->_clear_all_filters();
        strings->results_tree->viewport()->repaint();
    });
    const vantorell::io::Json figures = {{"records", count},
                                         {"list_seconds", listing},
                                         {"search_seconds", search},
                                         {"search_rows", search_rows},
                                         {"clear_seconds", clear}};
    // With indent -1 the figures print as one compact JSON line.
    std::cout << vantorell::io::dump_json(figures, -1) << std::endl;
    return 0;
}
