#pragma once
// "📊 Results": the scan figures sub-tab and the strings sub-tab.

#include <QWidget>
#include <optional>
#include <string>

#include "core/workspace/translation_figures.h"

class QTabWidget;

namespace vantorell::gui {

class CodeProjectWindow;
class StringsTab;

class ResultsTab : public QWidget {
    Q_OBJECT
public:
    explicit ResultsTab(CodeProjectWindow& window);

    // After every scan: status-bar counters, the four figures, the translation figures and the
    // completion message.
    void update_all_stats(std::int64_t files, std::int64_t strings, std::int64_t languages,
                          const std::string& scan_time);
    // Translation figures over the whole workspace; none when there are no records.
    std::optional<workspace::TranslationFigures> _update_translation_stats();
    // Makes sure the figure labels are known before they are written.
    bool _ensure_stats_labels_ready();
    // Finds the figure labels by their captions while they still show their first values.
    void _find_stats_labels();

    QTabWidget* inner = nullptr;
    StringsTab* strings_tab = nullptr;

private:
    QWidget* _create_stats_tab_content(QWidget* parent);

    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
