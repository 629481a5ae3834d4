#pragma once

#include <cstddef>
#include <vector>

namespace fluxen {

/// One constant-rate pumping period. It starts where the period before it ends (the first at
/// instant 0) and lasts until `fin`.
struct Periodo {
    double caudal = 0; ///< m³/day
    double fin = 0; ///< end instant, days since the study started
    bool operator==(const Periodo&) const = default;
};

/// The pumping schedule: periods in ascending order of end instant. Periods with the same end
/// keep the order in which they were added.
class Programa {
public:
    Programa() = default;

    /// Adds the period after every period that ends at or before its end.
    void anadir(Periodo periodo);
    /// Removes period `i` (from 0); nothing happens when there is no such period.
    void borrar(std::size_t i);

    const std::vector<Periodo>& periodos() const { return periodos_; }
    std::size_t size() const { return periodos_.size(); }
    bool empty() const { return periodos_.empty(); }
    const Periodo& operator[](std::size_t i) const { return periodos_[i]; }
    /// Start of period `i`: the end of the period before it, or 0 for the first.
    double inicio(std::size_t i) const { return i == 0 ? 0 : periodos_[i - 1].fin; }
    bool operator==(const Programa&) const = default;

private:
    std::vector<Periodo> periodos_;
};

} // namespace fluxen
