#pragma once

#include <atomic>
#include <functional>

namespace fluxen {

/// Progress and cancellation of a long work, called from its worker threads: `avance(hechas,
/// total)` says how much of it is done and may be called often, from several threads at once
/// (keep it cheap); `cancelar`, when set, is the flag that asks the work to stop, which the
/// workers read.
struct Progreso {
    std::function<void(int hechas, int total)> avance;
    const std::atomic<bool>* cancelar = nullptr;

    /// Whether the work has been asked to stop.
    bool cancelado() const { return cancelar && cancelar->load(std::memory_order_relaxed); }
};

} // namespace fluxen
