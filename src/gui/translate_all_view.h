/*
 * Adapts the code project window to the view interface that the translate-all run calls back into:
 * run figures, per-row results, Stop and Translate All button states, yes/no questions, messages,
 * list refresh, progress reset and the records to work on.
 */
#pragma once
// The strings tab as the translate-all run sees it.

#include "core/workspace/translate_all_run.h"

namespace vantorell::gui {

class CodeProjectWindow;

class StringsTabRunView : public workspace::TranslateAllView {
public:
    explicit StringsTabRunView(CodeProjectWindow& window) : window_(window) {}

    void show_run_figures(const workspace::RunFigures& figures) override;
    void row_updated(const i18n::StringRecord& record, bool success) override;
    void set_stop_enabled(bool enabled) override;
    void set_translate_all_enabled(bool enabled) override;
    bool ask_yes_no(const std::string& title, const std::string& text) override;
    void info(const std::string& title, const std::string& text) override;
    void warning(const std::string& title, const std::string& text) override;
    void refresh_list() override;
    void show_done() override;
    void reset_progress() override;
    i18n::StringRecordList active_records() override;

private:
    // Held by reference, so the window must outlive this view.
    CodeProjectWindow& window_;
};

}  // namespace vantorell::gui
