/*
 * Checks that functions posted through a UiPoster from another thread run on the UI thread in
 * posting order, and that posts are dropped once the poster is detached or its receiver is gone.
 */
#include "gui/ui_poster.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <thread>
#include <vector>

namespace vantorell::gui {
namespace {

TEST(UiPoster, WorkerCallsRunOnTheUiThreadInPostingOrder) {
    QObject receiver;
    auto poster = UiPoster::create(&receiver);
    std::vector<int> seen;
    bool all_on_ui_thread = true;
    const auto ui_thread = std::this_thread::get_id();
    const run::PostFn post = poster->post_fn();
    std::thread worker([post, &seen, &all_on_ui_thread, ui_thread] {
        for (int i = 0; i < 500; ++i) {
            post([i, &seen, &all_on_ui_thread, ui_thread] {
                all_on_ui_thread = all_on_ui_thread && std::this_thread::get_id() == ui_thread;
                seen.push_back(i);
            });
        }
    });
    // Joining first means all 500 calls are queued before qWaitFor lets the event loop run them.
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 500; }, 5000));
    for (int i = 0; i < 500; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(all_on_ui_thread);
}

TEST(UiPoster, CallsAfterDetachAreDropped) {
    int runs = 0;
    run::PostFn post;
    {
        QObject receiver;
        auto poster = UiPoster::create(&receiver);
        post = poster->post_fn();
        post([&runs] { ++runs; });  // queued, then its receiver goes away
        poster->detach();
        post([&runs] { ++runs; });
    }
    post([&runs] { ++runs; });  // the receiver is gone; the poster still lives in `post`
    // Events are processed only here, after the receiver was destroyed, so even the call queued
    // before detach never runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace vantorell::gui
