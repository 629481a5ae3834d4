#pragma once

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace fluxen {

/// Runs trabajo(h) for h = 0..hilos−1 (once, with h = 0, when `hilos` is 0): h = 0 on this
/// thread, each other on a thread of its own, and returns once every one has ended. An
/// exception thrown by any of them does not end the others; the first one thrown is thrown
/// again here, after all have ended. A work that waits for the others (a barrier) must not
/// throw before it.
template <class F> void en_hilos(unsigned hilos, const F& trabajo) {
    std::exception_ptr error;
    std::mutex mutex_error;
    const auto protegido = [&](unsigned h) {
        try {
            trabajo(h);
        } catch (...) {
            const std::lock_guard cierre(mutex_error);
            if (!error)
                error = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> otros;
        otros.reserve(hilos > 0 ? hilos - 1 : 0);
        for (unsigned h = 1; h < hilos; ++h)
            otros.emplace_back(protegido, h);
        protegido(0u);
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace fluxen
