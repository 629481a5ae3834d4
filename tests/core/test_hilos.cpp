// en_hilos: every worker runs, once each and with its own number, the first on the calling
// thread; an exception thrown by a worker reaches the caller once every worker has ended.

#include "core/calculo/hilos.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using fluxen::en_hilos;

TEST(EnHilos, EveryWorkerRunsOnceWithItsNumber) {
    for (const unsigned hilos : {0u, 1u, 2u, 5u}) {
        std::mutex m;
        std::vector<unsigned> vistos;
        std::set<std::thread::id> hebras;
        std::thread::id la_primera;
        en_hilos(hilos, [&](unsigned h) {
            const std::lock_guard cierre(m);
            vistos.push_back(h);
            hebras.insert(std::this_thread::get_id());
            if (h == 0)
                la_primera = std::this_thread::get_id();
        });
        std::set<unsigned> esperados;
        for (unsigned h = 0; h < std::max(hilos, 1u); ++h)
            esperados.insert(h);
        EXPECT_EQ(vistos.size(), esperados.size()) << hilos << " threads";
        EXPECT_EQ(std::set<unsigned>(vistos.begin(), vistos.end()), esperados) << hilos;
        EXPECT_EQ(hebras.size(), esperados.size()) << hilos;
        EXPECT_EQ(la_primera, std::this_thread::get_id()) << hilos;
    }
}

// A worker that throws, on the calling thread or on another: the caller gets its exception,
// and only after the others, slower, have finished their work.
TEST(EnHilos, AWorkersExceptionReachesTheCallerAfterAllEnded) {
    for (const unsigned lanza : {0u, 2u}) {
        std::atomic<int> terminados {0};
        try {
            en_hilos(4, [&](unsigned h) {
                if (h == lanza)
                    throw std::runtime_error("hilo " + std::to_string(h));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++terminados;
            });
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "hilo " + std::to_string(lanza));
        }
        EXPECT_EQ(terminados.load(), 3) << "thrown by worker " << lanza;
    }
}

// Several throw: one of their exceptions, once.
TEST(EnHilos, OfSeveralExceptionsOneReachesTheCaller) {
    int capturadas = 0;
    try {
        en_hilos(3, [](unsigned h) { throw std::runtime_error(std::to_string(h)); });
    } catch (const std::runtime_error& e) {
        ++capturadas;
        EXPECT_TRUE(std::set<std::string>({"0", "1", "2"}).count(e.what())) << e.what();
    }
    EXPECT_EQ(capturadas, 1);
}
