#pragma once
// Hands calls from worker threads to the user-interface thread. Calls run in posting order on
// the receiver's thread; once the receiver is detached (its window is going away) they are
// dropped, so a worker that outlives the window touches nothing freed.

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

#include "core/run/run_flags.h"

namespace vantorell::gui {

class UiPoster : public std::enable_shared_from_this<UiPoster> {
public:
    static std::shared_ptr<UiPoster> create(QObject* receiver);

    void post(std::function<void()> call);
    // Drops every later call; called by the receiver before it is destroyed.
    void detach();
    // A posting function for the core, holding this poster alive.
    run::PostFn post_fn();

    explicit UiPoster(QObject* receiver) : receiver_(receiver) {}

private:
    std::mutex mutex_;
    QObject* receiver_;
};

}  // namespace vantorell::gui
