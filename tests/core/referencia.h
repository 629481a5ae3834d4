#pragma once

// The reference tables of tests/data, written by the scripts in scripts/: a header, then rows
// of a model's name and numbers, comma-separated, with a decimal point.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fluxen::pruebas {

/// A number of a reference table; one below the smallest double reads as 0.
inline double numero_de_referencia(const std::string& texto) {
    double x = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), x);
    if (r.ec == std::errc::result_out_of_range)
        return 0;
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == texto.data() + texto.size()) << texto;
    return x;
}

template <std::size_t N> struct FilaReferencia {
    std::string modelo;
    std::array<double, N> v {};
};

/// The rows of tests/data/`fichero`, whose first line must be `cabecera`, each a name and N
/// numbers.
template <std::size_t N>
std::vector<FilaReferencia<N>> leer_referencia(
    const std::string& fichero, const std::string& cabecera) {
    std::ifstream f(std::string(FLUXEN_TEST_DATA) + "/" + fichero);
    std::string linea;
    std::getline(f, linea);
    EXPECT_EQ(linea, cabecera) << fichero;
    std::vector<FilaReferencia<N>> filas;
    while (std::getline(f, linea)) {
        std::stringstream s(linea);
        FilaReferencia<N> fila;
        std::getline(s, fila.modelo, ',');
        std::string campo;
        for (double& destino : fila.v) {
            EXPECT_TRUE(static_cast<bool>(std::getline(s, campo, ','))) << fichero << ": " << linea;
            destino = numero_de_referencia(campo);
        }
        filas.push_back(fila);
    }
    EXPECT_FALSE(filas.empty()) << fichero;
    return filas;
}

} // namespace fluxen::pruebas
