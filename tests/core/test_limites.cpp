// The helper that ties a message's literal text to the limit it states (core/dominio/limites.h):
// the number in plain digits, not inside a longer one.

#include "core/dominio/limites.h"

#include <gtest/gtest.h>

using namespace fluxen;

TEST(Limites, MencionaLimite) {
    const struct {
        const char* texto;
        int limite;
        bool menciona;
    } casos[] = {
        {"de 1 a 100000", 100000, true},
        {"de 1 a 100000", 1, true},
        {"100000 realizaciones", 100000, true},
        {"(1 a 100000)", 100000, true},
        {"más de 500 bombeos", 500, true},
        {"de 1 a 100000", 10000, false}, // part of a longer number
        {"de 1 a 100000", 100, false},
        {"de 1 a 1000000", 100000, false},
        {"de 2 a 100000", 1, false},
        {"de 1 a 100 000", 100000, false},
        {"", 500, false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(menciona_limite(k.texto, k.limite), k.menciona) << k.texto << " " << k.limite;
}
