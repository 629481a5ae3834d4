#pragma once

#include "core/calculo/fracciones.h"

#include <array>
#include <cstddef>
#include <vector>

namespace fluxen {

/// A depletion kernel known through its Laplace transform costs some thousand times a closed
/// form's per evaluation; a run whose schedule is off the step grid evaluates it at nearly as
/// many times as its superposition has terms. This holds the kernel on (0, t_max] as piecewise
/// Chebyshev interpolants in ln t, built once: each piece of degree kGrado interpolates the rate
/// and the volume at its Chebyshev–Lobatto points and is kept only when, at the kGrado points
/// halfway between those (in angle), it is within 1e-13 of the rate and within
/// 1e-12·|volume| + 1e-14·t of the volume the kernel gives there; a piece that is not is cut in
/// two, down to a width of kAnchoMinimo in ln t, below which the kernel is evaluated directly.
/// Times outside the pieces are evaluated directly too. docs/modelos.md gives the measured
/// error and cost.
template <class Nucleo> class NucleoInterpolado {
public:
    NucleoInterpolado(Nucleo nucleo, double tiempo_maximo);

    Fracciones en(double tiempo) const;

    /// How many times the kernel was evaluated to build the pieces.
    std::size_t evaluaciones() const { return evaluaciones_; }
    /// How many pieces hold an interpolant, and how many are evaluated directly.
    std::size_t tramos() const { return tramos_.size(); }

    static constexpr int kGrado = 16;
    /// The pieces start this wide in ln t, and are not cut below kAnchoMinimo.
    static constexpr double kAnchoInicial = 2;
    static constexpr double kAnchoMinimo = 1.0 / 64;
    /// ln(t_max) − ln(t) beyond which t is evaluated directly: e^−30 ≈ 1e-13 of t_max.
    static constexpr double kDecadasBajo = 30;

private:
    struct Tramo {
        double desde = 0; ///< ln t
        double hasta = 0;
        bool directo = false;
        std::array<double, kGrado + 1> caudal {}; ///< Chebyshev coefficients
        std::array<double, kGrado + 1> volumen {};
    };

    void construir(double desde, double hasta);

    Nucleo nucleo_;
    double desde_ = 0; ///< ln t of the first piece's start
    double hasta_ = 0; ///< ln t of the last piece's end
    std::vector<double> inicios_; ///< each piece's start, ascending
    std::vector<Tramo> tramos_;
    std::size_t evaluaciones_ = 0;
};

} // namespace fluxen
