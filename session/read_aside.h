// A read the window does not wait for blind: the file is read on a thread
// of its own, which touches nothing but the path and what it makes, while
// the caller's thread is handed back about every 50 ms to repaint. The
// caller's state changes only once the read is done, on its own thread.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <system_error>
#include <type_traits>

namespace session {

// What the window does while a read goes on: lets the toolkit repaint, and
// nothing else. Empty for the command line, which has nothing to paint and
// reads in place.
using KeepPainting = std::function<void()>;

// `read()`, run aside while `keepPainting` is called, or in place without it.
template <typename Read>
std::invoke_result_t<Read&> ReadAside(const KeepPainting& keepPainting, Read read) {
    if (!keepPainting) return read();
    std::future<std::invoke_result_t<Read&>> result;
    try {
        result = std::async(std::launch::async, [&read] { return read(); });
    } catch (const std::system_error&) {
        return read();  // no thread to be had: the read runs here
    }
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) keepPainting();
    return result.get();
}

}  // namespace session
