/*
 * Keeps a sync's result in a future, so that Wait collects it alike whether the sync ran on a
 * thread or in place.
 */
#include "pending_sync.h"

#include <system_error>

namespace platform {

PendingSync PendingSync::Start(const std::function<MaybeFailure()>& sync) {
    PendingSync pending;
    try {
        // Without std::launch::async the run could be deferred until Wait.
        pending.result_ = std::async(std::launch::async, sync);
    } catch (const std::system_error&) {
        return Done(sync());  // no thread to be had: the sync runs here
    }
    return pending;
}

PendingSync PendingSync::Done(MaybeFailure result) {
    std::promise<MaybeFailure> done;
    done.set_value(std::move(result));
    PendingSync pending;
    pending.result_ = done.get_future();
    return pending;
}

MaybeFailure PendingSync::Wait() {
    // get() leaves the future invalid, so a second Wait ends here.
    if (!result_.valid()) return std::nullopt;
    return result_.get();
}

}  // namespace platform
