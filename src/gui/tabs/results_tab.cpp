/*
 * Builds the results tab: an inner tab widget holding a statistics page with four figure labels
 * and a StringsTab. Building the page registers each value label in the window's stats_labels map
 * under its key. update_all_stats later writes the scan figures through that map, updates the
 * status-bar counters and StringsTab, and falls back to searching the window's widget tree when
 * the map is empty. Translation figures are computed by workspace::whole_list_figures over
 * window.all_strings and handed to StringsTab.
 */
#include "gui/tabs/results_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QQueue>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/log/console.h"
#include "core/shell/status_text.h"
#include "core/text/py_text.h"
#include "gui/code_project_window.h"
#include "gui/tabs/strings_tab.h"
#include "gui/theme/fonts.h"
#include "gui/theme/widget_style.h"

namespace vantorell::gui {

namespace {

// One figure on the statistics page: key names the value label in the window's stats_labels map,
// caption sits above the value, and initial is the value's text until the first scan writes it.
struct FigureSpec {
    const char* key;
    const char* caption;
    const char* initial;
};
// Array order sets the grid column: the first entry goes in column 0, so files, strings, languages
// and scan time read left to right.
constexpr FigureSpec kFigures[] = {
    {"total_files", "📁 Files:", "0"},
    {"total_strings", "📝 Strings:", "0"},
    {"languages_detected", "🔤 Languages:", "0"},
    {"scan_time", "⏱️ Scan Time:", "0s"},
};

}  // namespace

ResultsTab::ResultsTab(CodeProjectWindow& window) : QWidget(&window), window_(window) {
    setObjectName("results_tab");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    inner = new QTabWidget(this);
    inner->setObjectName("results_notebook");
    layout->addWidget(inner);
    // The statistics page is built first, which fills window_.stats_labels during construction,
    // before any update_all_stats call reads the map.
    inner->addTab(_create_stats_tab_content(inner), "📈 Statistics and operations");
    // update_all_stats and _update_translation_stats write to the strings sub-tab through this
    // pointer, so it must exist before either of them runs.
    strings_tab = new StringsTab(window, inner);
    inner->addTab(strings_tab, "📋 List of fields");
}

QWidget* ResultsTab::_create_stats_tab_content(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(10, 10, 10, 5);
    auto* box = new QGroupBox("📈 Scan Statistics", page);
    auto* row = new QGridLayout(box);
    row->setContentsMargins(15, 15, 15, 15);
    int column = 0;
    for (const FigureSpec& figure : kFigures) {
        auto* cell = new QWidget(box);
        auto* cell_layout = new QVBoxLayout(cell);
        cell_layout->setContentsMargins(20, 10, 20, 10);
        cell_layout->setSpacing(2);
        auto* caption = new QLabel(figure.caption, cell);
        caption->setFont(ui_font(9));
        auto* value = new QLabel(figure.initial, cell);
        // The key doubles as the object name, and the label is registered under the same key
        // below; update_all_stats looks labels up only by these keys.
        value->setObjectName(figure.key);
        value->setFont(ui_font(11, true));
        set_label_color(value, "#ebff09");
        cell_layout->addWidget(caption, 0, Qt::AlignHCenter);
        cell_layout->addWidget(value, 0, Qt::AlignHCenter);
        row->addWidget(cell, 0, column);
        // Equal stretch on every column spreads the four cells evenly across the box.
        row->setColumnStretch(column, 1);
        ++column;
        window_.stats_labels.insert(figure.key, value);
    }
    outer->addWidget(box);
    outer->addStretch(1);
    return page;
}

void ResultsTab::update_all_stats(std::int64_t files, std::int64_t strings, std::int64_t languages,
                                  const std::string& scan_time) {
    // Any exception from a step is logged and swallowed, and the steps after it are skipped, so
    // the completion message appears only when every earlier step succeeded.
    try {
        log::console("📊 Updating all statistics: files=" + std::to_string(files) +
                     ", strings=" + std::to_string(strings));
        StatusBar* bar = window_.status_bar;
        // The status bar gets text::format_thousands counts, while the figure labels below get
        // std::to_string's plain digits; for files=1234 the figure label reads 1234.
        bar->file_counter->setText(QString::fromStdString("📁 Files: " + text::format_thousands(files)));
        bar->string_counter->setText(
            QString::fromStdString("📝 Strings: " + text::format_thousands(strings)));
        // Only an empty map triggers the widget-tree search; a map already holding some of the
        // keys is used as it is.
        if (window_.stats_labels.isEmpty()) _ensure_stats_labels_ready();
        const std::pair<const char*, std::string> values[] = {
            {"total_files", std::to_string(files)},
            {"total_strings", std::to_string(strings)},
            {"languages_detected", std::to_string(languages)},
            {"scan_time", scan_time},
        };
        for (const auto& [key, value] : values) {
            QLabel* label = window_.stats_labels.value(key, nullptr);
            // A key with no registered label is skipped rather than failing the whole update.
            if (!label) continue;
            label->setText(QString::fromStdString(value));
            log::console(std::string("   ✅ ") + key + " updated to " + value);
        }
        strings_tab->total_label->setText(QString("Total Strings: %1").arg(strings));
        // Translation figures need the records; when there are none, the strings sub-tab keeps
        // whatever figures it showed before.
        if (!window_.all_strings.empty()) {
            _update_translation_stats();
        } else {
            log::console("⚠️ all_strings not available yet");
        }
        bar->set_message(QString::fromStdString("✅ Scan completed: " + std::to_string(files) +
                                                " files, " + std::to_string(strings) + " strings"),
                         shell::kColorSuccess);
    } catch (const std::exception& e) {
        log::console(std::string("❌ Error in update_all_stats: ") + e.what());
    }
}

std::optional<workspace::TranslationFigures> ResultsTab::_update_translation_stats() {
    try {
        if (window_.all_strings.empty()) {
            log::console("⚠️ all_strings are not available to calculate translation statistics");
            return std::nullopt;
        }
        // Total, translated, remaining and percentage are computed over every record; the log
        // shows the percentage with one decimal place.
        const auto figures = workspace::whole_list_figures(window_.all_strings);
        log::console("📊 Translation Statistics: Total=" + std::to_string(figures.total) +
                     ", Translated=" + std::to_string(figures.translated) +
                     ", Remaining=" + std::to_string(figures.remaining) +
                     ", Percentage=" + text::format_fixed(figures.percentage, 1) + "%");
        // The same figures are also returned, so a caller can use them without computing them
        // again.
        strings_tab->show_figures(figures, false);
        return figures;
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ error in _update_translation_stats: ") + e.what());
        return std::nullopt;
    }
}

// Returns true at once when any label is already registered; otherwise it reports whether the
// search found at least one.
bool ResultsTab::_ensure_stats_labels_ready() {
    if (window_.stats_labels.isEmpty()) {
        _find_stats_labels();
        return !window_.stats_labels.isEmpty();
    }
    return true;
}

void ResultsTab::_find_stats_labels() {
    // Clearing first means a search that finds nothing leaves the map empty, and
    // _ensure_stats_labels_ready then reports false.
    window_.stats_labels.clear();
    // A label counts as a figure value only while its text is one of these strings; once a scan
    // has written some other value, the search no longer matches it.
    static const QStringList kInitialValues = {"0", "0s", "42", "1234", "5", "3.2s"};
    QQueue<QObject*> queue;
    // Breadth-first walk over every QObject below the window, not only the widgets of this tab.
    queue.enqueue(&window_);
    while (!queue.isEmpty()) {
        QObject* node = queue.dequeue();
        // Children are queued before the candidate tests, so the walk still descends through nodes
        // that are then skipped.
        for (QObject* child : node->children()) queue.enqueue(child);
        auto* candidate = qobject_cast<QLabel*>(node);
        // A candidate needs a parent, because the caption that identifies it is searched for among
        // its siblings.
        if (!candidate || !kInitialValues.contains(candidate->text()) || !node->parent()) continue;
        // Every sibling label is tested, including the candidate itself. The first test in this
        // chain that matches decides the key, so a caption containing both Files and Strings maps
        // to total_files.
        for (QObject* sibling : node->parent()->children()) {
            auto* label = qobject_cast<QLabel*>(sibling);
            if (!label) continue;
            const QString text = label->text();
            if (text.contains("Files")) {
                window_.stats_labels.insert("total_files", candidate);
            } else if (text.contains("Strings")) {
                window_.stats_labels.insert("total_strings", candidate);
            } else if (text.contains("Languages:") || text.contains("Languages detected")) {
                window_.stats_labels.insert("languages_detected", candidate);
            } else if (text.contains("Scan time:") || text.contains("Time:")) {
                window_.stats_labels.insert("scan_time", candidate);
            }
        }
    }
}

}  // namespace vantorell::gui
