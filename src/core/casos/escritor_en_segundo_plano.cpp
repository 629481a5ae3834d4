/*
 * Writes a run's outputs on a background thread while they are still being produced. FlujoEnPartes
 * is a stream buffer that gathers text into parts of about kParte bytes and hands each part to
 * anadir, whose thread appends the parts to the prepared files in order. The queue is shared under
 * one mutex and one condition variable, and producers wait while more than kEnCola bytes are
 * queued. terminar drains the queue and reports the first file that failed; destruction without it
 * drops whatever is still queued.
 */
#include "core/casos/escritor_en_segundo_plano.h"

namespace fluxen {

EscritorEnSegundoPlano::EscritorEnSegundoPlano(SalidasPreparadas& salidas)
    : salidas_(salidas)
    , hilo_([this] { escribir_cola(); }) { }

EscritorEnSegundoPlano::~EscritorEnSegundoPlano() {
    {
        const std::lock_guard<std::mutex> cierre(cerrojo_);
        fin_ = true;
        // soltar_ makes the thread return at once and discard the queued parts, whereas terminar
        // sets only fin_ and lets the queue drain.
        soltar_ = true;
    }
    cambio_.notify_all();
    if (hilo_.joinable())
        hilo_.join();
}

void EscritorEnSegundoPlano::anadir(std::size_t i, std::string parte) {
    std::unique_lock<std::mutex> cierre(cerrojo_);
    // A part is admitted whenever the queue holds kEnCola bytes or fewer, so the queue can pass
    // kEnCola by one part; a part added after fin_ is dropped.
    cambio_.wait(cierre, [&] { return bytes_en_cola_ <= kEnCola || fin_; });
    if (fin_)
        return;
    bytes_en_cola_ += parte.size();
    cola_.emplace_back(i, std::move(parte));
    cambio_.notify_all();
}

void EscritorEnSegundoPlano::escribir_cola() {
    std::unique_lock<std::mutex> cierre(cerrojo_);
    for (;;) {
        cambio_.wait(cierre, [&] { return !cola_.empty() || fin_; });
        if (cola_.empty() || soltar_)
            return;
        std::pair<std::size_t, std::string> parte = std::move(cola_.front());
        cola_.pop_front();
        // The lock is released during the file write so producers can keep queueing, and
        // bytes_en_cola_ goes on counting the part until its write ends.
        cierre.unlock();
        // A failed part is remembered by its file, which terminar asks.
        (void)salidas_.ficheros.at(parte.first).anadir(parte.second);
        cierre.lock();
        bytes_en_cola_ -= parte.second.size();
        cambio_.notify_all();
    }
}

std::optional<std::size_t> EscritorEnSegundoPlano::terminar() {
    {
        std::unique_lock<std::mutex> cierre(cerrojo_);
        fin_ = true;
        cambio_.notify_all();
    }
    if (hilo_.joinable())
        hilo_.join();
    // Each file is asked through escribir_salida with empty content whether any of its parts
    // failed; the first index that fails is returned.
    for (std::size_t i = 0; i < salidas_.ficheros.size(); ++i)
        if (!escribir_salida(salidas_, i, {}))
            return i;
    return std::nullopt;
}

FlujoEnPartes::FlujoEnPartes(EscritorEnSegundoPlano& escritor, std::size_t salida)
    : escritor_(escritor)
    , salida_(salida) {
    // The extra eighth leaves room past kParte for the write that crosses it.
    parte_.reserve(kParte + kParte / 8);
}

void FlujoEnPartes::vaciar() {
    if (parte_.empty())
        return;
    escritor_.anadir(salida_, std::move(parte_));
    // A moved-from string is valid but unspecified, so it is reset before its capacity is reserved
    // again.
    parte_ = {};
    parte_.reserve(kParte + kParte / 8);
}

FlujoEnPartes::int_type FlujoEnPartes::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        parte_.push_back(traits_type::to_char_type(c));
    if (parte_.size() >= kParte)
        vaciar();
    return traits_type::not_eof(c);
}

std::streamsize FlujoEnPartes::xsputn(const char* s, std::streamsize n) {
    parte_.append(s, static_cast<std::size_t>(n));
    if (parte_.size() >= kParte)
        vaciar();
    return n;
}

// Hands over a final part shorter than kParte, which would otherwise stay in parte_ and never
// reach the writer.
int FlujoEnPartes::sync() {
    vaciar();
    return 0;
}

} // namespace fluxen
