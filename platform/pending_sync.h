// A sync that runs on a thread of its own while the program goes on: the
// written file is read back while the disk makes it durable.
#pragma once

#include <functional>
#include <future>

#include "failure.h"

namespace platform {

class PendingSync {
public:
    PendingSync() = default;  // nothing pending

    // Starts `sync` on a thread of its own; where no thread can be started,
    // runs it at once.
    static PendingSync Start(const std::function<MaybeFailure()>& sync);
    // A sync that has already run, with its result.
    static PendingSync Done(MaybeFailure result);

    // Waits for the sync and tells how it went; nothing once told, or when
    // none was started.
    [[nodiscard]] MaybeFailure Wait();

private:
    std::future<MaybeFailure> result_;
};

}  // namespace platform
