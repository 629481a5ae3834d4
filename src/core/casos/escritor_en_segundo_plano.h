#pragma once

#include "core/casos/salidas.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>

namespace fluxen {

/// Writes the parts of a run's prepared outputs on a thread of its own, each output's parts in
/// the order given, while the caller makes the next ones: a large output then costs the longer
/// of making it and writing it, not both. Nothing is put in place: publicar_salidas(salidas)
/// does that after terminar.
class EscritorEnSegundoPlano {
public:
    explicit EscritorEnSegundoPlano(SalidasPreparadas& salidas);
    /// Stops the thread; what was queued and not yet written is dropped.
    ~EscritorEnSegundoPlano();
    EscritorEnSegundoPlano(const EscritorEnSegundoPlano&) = delete;
    EscritorEnSegundoPlano& operator=(const EscritorEnSegundoPlano&) = delete;

    /// Queues `parte` for output `i`; waits while more than kEnCola bytes wait to be written.
    void anadir(std::size_t i, std::string parte);

    /// Writes everything queued and ends each output's content; gives the first output a part
    /// of which could not be written, or nothing when every one was.
    [[nodiscard]] std::optional<std::size_t> terminar();

    /// Bytes the queue holds at most before anadir waits.
    static constexpr std::size_t kEnCola = std::size_t {16} << 20;

private:
    void escribir_cola();

    SalidasPreparadas& salidas_;
    std::mutex cerrojo_;
    std::condition_variable cambio_;
    std::deque<std::pair<std::size_t, std::string>> cola_;
    std::size_t bytes_en_cola_ = 0;
    bool fin_ = false; ///< nothing more will be queued
    bool soltar_ = false; ///< what is queued is dropped
    std::jthread hilo_;
};

/// A stream's buffer that hands what is written to it to an EscritorEnSegundoPlano in parts of
/// about kParte bytes; vaciar hands the rest.
class FlujoEnPartes : public std::streambuf {
public:
    FlujoEnPartes(EscritorEnSegundoPlano& escritor, std::size_t salida);
    FlujoEnPartes(const FlujoEnPartes&) = delete;
    FlujoEnPartes& operator=(const FlujoEnPartes&) = delete;

    void vaciar();

    static constexpr std::size_t kParte = std::size_t {1} << 20;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    EscritorEnSegundoPlano& escritor_;
    std::size_t salida_;
    std::string parte_;
};

} // namespace fluxen
