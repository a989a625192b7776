#pragma once
// A main window with scripted dialogs, destroyed at the end of the test.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "gui/code_project_window.h"
#include "gui/scripted_dialog_service.h"

namespace vantorell::testing {

// Runs Qt's deferred deletions now.
inline void flush_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { window = new gui::CodeProjectWindow(dialogs); }
    void TearDown() override {
        delete window.data();
        flush_deferred_deletes();
    }

    gui::ScriptedDialogService dialogs;
    QPointer<gui::CodeProjectWindow> window;
};

}  // namespace vantorell::testing
