// Outputs written part after part on a thread of their own, then put in place.

#include "ayuda_pruebas.h"

#include "core/casos/escritor_en_segundo_plano.h"
#include "core/casos/salidas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fluxen {
namespace {

using namespace pruebas;

SalidasPreparadas preparar(
    const CarpetaTemporal& carpeta, const std::vector<std::string>& nombres) {
    std::vector<Salida> salidas;
    for (const std::string& n : nombres)
        salidas.push_back({TipoSalida::Csv, carpeta / n});
    return preparar_salidas(salidas, {}, false, [](const std::string&) { return false; });
}

// Parts of `n` bytes each a letter of their own, so that an order or a part lost shows.
std::string parte(char letra, std::size_t n) {
    return std::string(n, letra);
}

TEST(EscritorEnSegundoPlano, EachOutputsPartsInTheirOrder) {
    const CarpetaTemporal carpeta;
    SalidasPreparadas s = preparar(carpeta, {"a.csv", "b.csv", "c.csv"});
    ASSERT_EQ(s.estado, Destino::Preparado);
    std::string a;
    std::string b;
    {
        EscritorEnSegundoPlano escritor(s);
        // More than the queue holds, so that anadir has to wait for the writer.
        const std::size_t grande = EscritorEnSegundoPlano::kEnCola / 3 + 7;
        for (int k = 0; k < 8; ++k) {
            const char letra = static_cast<char>('a' + k);
            escritor.anadir(0, parte(letra, grande));
            a += parte(letra, grande);
            escritor.anadir(1, parte(letra, 10 + static_cast<std::size_t>(k)));
            b += parte(letra, 10 + static_cast<std::size_t>(k));
        }
        // c.csv gets nothing: an empty file.
        ASSERT_EQ(escritor.terminar(), std::nullopt);
        // Nothing is in sight before publicar_salidas.
        EXPECT_FALSE(std::filesystem::exists(carpeta / "a.csv"));
    }
    ASSERT_EQ(publicar_salidas(s), std::nullopt);
    EXPECT_EQ(leer_bytes(carpeta / "a.csv"), a);
    EXPECT_EQ(leer_bytes(carpeta / "b.csv"), b);
    EXPECT_TRUE(std::filesystem::exists(carpeta / "c.csv"));
    EXPECT_EQ(leer_bytes(carpeta / "c.csv"), "");
}

TEST(EscritorEnSegundoPlano, AStreamInPartsWritesWhatWasWrittenToIt) {
    const CarpetaTemporal carpeta;
    SalidasPreparadas s = preparar(carpeta, {"t.csv"});
    ASSERT_EQ(s.estado, Destino::Preparado);
    std::string esperado;
    {
        EscritorEnSegundoPlano escritor(s);
        FlujoEnPartes partes(escritor, 0);
        std::ostream flujo(&partes);
        // Characters one at a time and blocks larger than a part, across the parts' bounds.
        for (int k = 0; k < 3000; ++k) {
            flujo << static_cast<char>('0' + k % 10) << k << ',';
            esperado += static_cast<char>('0' + k % 10) + std::to_string(k) + ',';
            if (k % 1000 == 999) {
                const std::string bloque
                    = parte(static_cast<char>('A' + k / 1000), FlujoEnPartes::kParte + 3);
                flujo.write(bloque.data(), static_cast<std::streamsize>(bloque.size()));
                esperado += bloque;
            }
        }
        partes.vaciar();
        ASSERT_EQ(escritor.terminar(), std::nullopt);
    }
    ASSERT_EQ(publicar_salidas(s), std::nullopt);
    EXPECT_EQ(leer_bytes(carpeta / "t.csv"), esperado);
}

TEST(EscritorEnSegundoPlano, AFailedPartFailsItsOutputAndNothingIsInSight) {
    const CarpetaTemporal carpeta;
    SalidasPreparadas s = preparar(carpeta, {"bien.csv", "corto.csv"});
    ASSERT_EQ(s.estado, Destino::Preparado);
    std::optional<std::size_t> fallida;
    {
        EscritorEnSegundoPlano escritor(s);
        const LimiteTamano limite(1000);
        escritor.anadir(0, parte('x', 100));
        escritor.anadir(1, parte('y', 600));
        // Past the limit: this part fails, and so does the output after a later part that would
        // fit again.
        escritor.anadir(1, parte('y', 600));
        escritor.anadir(1, parte('y', 1));
        fallida = escritor.terminar();
    }
    EXPECT_EQ(fallida, std::optional<std::size_t> {1});
    EXPECT_FALSE(std::filesystem::exists(carpeta / "bien.csv"));
    EXPECT_FALSE(std::filesystem::exists(carpeta / "corto.csv"));
}

TEST(EscritorEnSegundoPlano, DroppedWithoutEndingWritesNothingInSight) {
    const CarpetaTemporal carpeta;
    {
        SalidasPreparadas s = preparar(carpeta, {"a.csv"});
        ASSERT_EQ(s.estado, Destino::Preparado);
        EscritorEnSegundoPlano escritor(s);
        for (int k = 0; k < 20; ++k)
            escritor.anadir(0, parte('z', EscritorEnSegundoPlano::kEnCola / 4));
    }
    EXPECT_TRUE(std::filesystem::is_empty(carpeta.ruta()));
}

} // namespace
} // namespace fluxen
