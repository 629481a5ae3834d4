// The UTF-8 decoder behind the profile's value encoding and the report writer: well-formed
// sequences of every length, and the malformed ones it must refuse (overlong forms, UTF-16
// surrogates, code points above U+10FFFF, stray or missing continuation bytes). The byte
// sequences are those of RFC 3629, section 3, and of Unicode 15, table 3-7.

#include "core/formatos/codificacion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace fluxen;

namespace {

struct CasoUtf8 {
    const char* nombre;
    std::string bytes;
    bool valido;
};

class Utf8 : public testing::TestWithParam<CasoUtf8> { };

} // namespace

TEST_P(Utf8, SeAceptaSoloLoBienFormado) {
    const CasoUtf8& k = GetParam();
    EXPECT_EQ(es_utf8_valido(k.bytes), k.valido);
    if (!k.valido) {
        EXPECT_FALSE(utf8_a_cp1252(k.bytes).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Codificacion, Utf8,
    testing::Values(CasoUtf8 {"empty", "", true}, CasoUtf8 {"ascii", "Tiempo=40", true},
        CasoUtf8 {"two bytes", "a\xC3\xB1o", true}, // año
        CasoUtf8 {"three bytes", "\xE2\x82\xAC", true}, // €
        CasoUtf8 {"four bytes", "\xF0\x9F\x92\xA7", true}, // U+1F4A7
        CasoUtf8 {"largest two-byte", "\xDF\xBF", true},
        CasoUtf8 {"last before surrogates", "\xED\x9F\xBF", true},
        CasoUtf8 {"first after surrogates", "\xEE\x80\x80", true},
        CasoUtf8 {"largest code point", "\xF4\x8F\xBF\xBF", true},
        CasoUtf8 {"overlong slash in two", "\xC0\xAF", false},
        CasoUtf8 {"overlong NUL in two", "\xC0\x80", false},
        CasoUtf8 {"overlong 0x7F in two", "\xC1\xBF", false},
        CasoUtf8 {"overlong in three", "\xE0\x80\xAF", false},
        CasoUtf8 {"overlong 0x7FF in three", "\xE0\x9F\xBF", false},
        CasoUtf8 {"overlong in four", "\xF0\x80\x80\xAF", false},
        CasoUtf8 {"overlong 0xFFFF in four", "\xF0\x8F\xBF\xBF", false},
        CasoUtf8 {"first high surrogate", "\xED\xA0\x80", false},
        CasoUtf8 {"last low surrogate", "\xED\xBF\xBF", false},
        CasoUtf8 {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xB2\xA7", false},
        CasoUtf8 {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        CasoUtf8 {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
        CasoUtf8 {"lead 0xFF", "\xFF", false}, CasoUtf8 {"lone continuation", "a\x80z", false},
        CasoUtf8 {"two-byte cut", "a\xC3", false},
        CasoUtf8 {"three-byte cut after two", "\xE2\x82", false},
        CasoUtf8 {"four-byte cut after three", "\xF0\x9F\x92", false},
        CasoUtf8 {"continuation replaced by ASCII", "\xE2\x82z", false},
        CasoUtf8 {"Windows-1252 a\xF1o", "a\xF1o", false}),
    [](const testing::TestParamInfo<CasoUtf8>& caso) {
        std::string n = caso.param.nombre;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// Every Windows-1252 byte goes to UTF-8 and back unchanged, the five undefined ones included.
TEST(Codificacion, Cp1252IdaYVuelta) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1252_a_utf8(byte);
        EXPECT_TRUE(es_utf8_valido(utf8)) << b;
        EXPECT_EQ(utf8_a_cp1252(utf8), byte) << b;
    }
}

TEST(Codificacion, SinByteEnWindows1252) {
    EXPECT_EQ(utf8_a_cp1252("\xE2\x82\xAC"), std::string("\x80")); // € has one
    EXPECT_FALSE(utf8_a_cp1252("\xCE\xB1").has_value()); // α has none
    EXPECT_FALSE(utf8_a_cp1252("\xF0\x9F\x92\xA7").has_value());
}

// Blank as the window's boxes trim: every character white space, by the Unicode categories of
// space, line and paragraph separators, and tab to carriage return and U+0085.
TEST(Codificacion, EnBlanco) {
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {" ", true}, {"\t\n\v\f\r", true}, {"\xC2\x85\xC2\xA0", true}, // U+0085, U+00A0
        {"\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A", true}, // U+1680, U+2000, U+200A
        {"\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80", true},
        {"\xE2\x80\x8B", false}, // U+200B, zero width space: a format character
        {"\xEF\xBB\xBF", false}, // U+FEFF
        {"\xE1\xA0\x8E", false}, // U+180E, no longer a space separator
        {"\x1C", false}, {" x ", false}, {"\xC2", false}, // malformed
        {" \xA0", false}, // a Windows-1252 no-break space is not UTF-8
    };
    for (const auto& [texto, blanco] : casos)
        EXPECT_EQ(en_blanco(texto), blanco) << texto;
}
