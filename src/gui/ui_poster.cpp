#include "gui/ui_poster.h"

#include <QMetaObject>

namespace vantorell::gui {

std::shared_ptr<UiPoster> UiPoster::create(QObject* receiver) {
    return std::make_shared<UiPoster>(receiver);
}

void UiPoster::post(std::function<void()> call) {
    // The lock keeps the receiver alive for the moment of posting: detach() takes it too, and
    // the receiver is destroyed only after detach() returned. Qt drops queued calls of a
    // receiver that is destroyed later.
    std::lock_guard lock(mutex_);
    if (!receiver_) return;
    QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
}

void UiPoster::detach() {
    std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

run::PostFn UiPoster::post_fn() {
    return [self = shared_from_this()](std::function<void()> call) { self->post(std::move(call)); };
}

}  // namespace vantorell::gui
