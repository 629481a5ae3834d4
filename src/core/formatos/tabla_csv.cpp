/*
 * Reads a CSV table held in memory, row by row, for a caller's row reader. recorrer_csv cuts the
 * text into lines and fixes the separator from the first line with content. It splits each line
 * with dividir, skips a header, and hands each row to the callback until one returns a message.
 * leer_numero_csv checks a number column against the dialect's decimal mark and rewrites it with a
 * decimal comma.
 */
#include "core/formatos/tabla_csv.h"

#include "core/formatos/codificacion.h"
#include "core/formatos/numeros.h"
#include "core/mensajes.h"

#include <algorithm>

namespace fluxen {

using namespace textos;

namespace {

std::string_view sin_blancos(std::string_view t) {
    while (!t.empty() && es_blanco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && es_blanco(t.back()))
        t.remove_suffix(1);
    return t;
}

// Whether the line holds the character outside double quotes.
bool fuera_de_comillas(std::string_view linea, char c) {
    // A quote flips the state, so a doubled "" leaves it unchanged; in `"a;b";c` the first ';' is
    // inside quotes and the second outside.
    bool dentro = false;
    for (char x : linea) {
        if (x == '"')
            dentro = !dentro;
        else if (x == c && !dentro)
            return true;
    }
    return false;
}

// Nothing but blanks and separators: a blank line, as spreadsheets write an empty row.
bool es_vacia(std::string_view linea) {
    // An empty line also counts as blank, and both ',' and ';' are skipped whatever the file's
    // separator is.
    return linea.find_first_not_of(" \t;,") == std::string_view::npos;
}

// The columns of a line, blanks around them and their quotes taken away ("" inside quotes is
// one quote), or the reason the line cannot be split.
struct Columnas {
    std::vector<std::string> textos;
    const char* error = nullptr;
};

// Trace with ';': `a; "b""c" ;` gives a, b"c and a last empty column, because a separator at the
// very end leaves an empty column behind it.
Columnas dividir(std::string_view linea, char separador) {
    Columnas r;
    std::size_t i = 0;
    const std::size_t n = linea.size();
    for (;;) {
        while (i < n && es_blanco(linea[i]))
            ++i;
        std::string texto;
        if (i < n && linea[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    r.error = kImportarComillasAbiertas;
                    return r;
                }
                if (linea[i] == '"') {
                    if (i + 1 < n && linea[i + 1] == '"') {
                        texto += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                texto += linea[i++];
            }
            while (i < n && es_blanco(linea[i]))
                ++i;
            // After the closing quote, only blanks may come before the separator or the line's
            // end.
            if (i < n && linea[i] != separador) {
                r.error = kImportarTrasComillas;
                return r;
            }
            texto = std::string(sin_blancos(texto));
        } else {
            const std::size_t fin = std::min(linea.find(separador, i), n);
            texto = std::string(sin_blancos(linea.substr(i, fin - i)));
            i = fin;
        }
        r.textos.push_back(std::move(texto));
        // A quoted column has passed the check above, so when i < n, linea[i] is the separator.
        if (i >= n)
            return r;
        ++i; // the separator
    }
}

// A header's columns are words: none starts as a number does.
bool es_cabecera(const std::vector<std::string>& columnas) {
    for (const std::string& c : columnas) {
        // An empty column reads as a blank, which counts as a word.
        const char x = c.empty() ? ' ' : c.front();
        if ((x >= '0' && x <= '9') || x == '+' || x == '-' || x == '.' || x == ',')
            return false;
    }
    return true;
}

} // namespace

std::string en_linea(std::size_t numero, std::string_view motivo) {
    std::string r = kImportarLinea + std::to_string(numero) + kImportarTrasLinea;
    r += motivo;
    return r;
}

// In the ';' dialect a '.' is refused, and in the ',' dialect a ','. con_coma_decimal then turns
// "2.5" into "2,5" for a_double. texto is kept even when the number is refused.
NumeroCsv leer_numero_csv(const std::string& columna, char separador, const char* nombre) {
    NumeroCsv r;
    if (columna.empty()) {
        r.error = std::string(kImportarFalta) + nombre;
        return r;
    }
    const char marca_ajena = separador == ';' ? '.' : ',';
    if (columna.find(marca_ajena) != std::string::npos) {
        r.error = nombre + std::string(separador == ';' ? kImportarPunto : kImportarComa);
        return r;
    }
    r.texto = con_coma_decimal(columna);
    if (!a_double(r.texto))
        r.error = nombre + std::string(kImportarNoNumero);
    return r;
}

std::string recorrer_csv(std::string_view csv, const LectorFilaCsv& fila) {
    if (csv.starts_with(kBomUtf8))
        csv.remove_prefix(kBomUtf8.size());
    char separador = 0; // 0 until the first line with content
    std::size_t numero = 0;
    std::size_t inicio = 0;
    while (inicio < csv.size()) {
        // One line without its end: LF, CR LF and a lone CR each end one line.
        const auto fin = csv.find_first_of("\r\n", inicio);
        const std::string_view linea
            = fin == std::string_view::npos ? csv.substr(inicio) : csv.substr(inicio, fin - inicio);
        if (fin == std::string_view::npos)
            inicio = csv.size();
        else {
            inicio = fin + 1;
            if (csv[fin] == '\r' && inicio < csv.size() && csv[inicio] == '\n')
                ++inicio;
        }
        // Counted before the blank-line skip, so messages name the line as it stands in the file.
        ++numero;
        if (linea.find('\0') != std::string_view::npos)
            return en_linea(numero, kImportarNulo);
        if (es_vacia(linea))
            continue;
        const bool primera = separador == 0;
        if (primera) {
            // ';' wins when both occur, so "1,5;2" is read in the decimal-comma dialect.
            if (fuera_de_comillas(linea, ';'))
                separador = ';';
            else if (fuera_de_comillas(linea, ','))
                separador = ',';
            else
                return en_linea(numero, kImportarSinSeparador);
        }
        const Columnas columnas = dividir(linea, separador);
        if (columnas.error)
            return en_linea(numero, columnas.error);
        // Only the first line with content can be a header; later word-like rows go to the
        // callback.
        if (primera && es_cabecera(columnas.textos))
            continue;
        // The callback's message is returned as it is; no line number is added here.
        std::string mensaje = fila(numero, separador, columnas.textos);
        if (!mensaje.empty())
            return mensaje;
    }
    // Also "" for a file of blank lines only or of a header only.
    return {};
}

} // namespace fluxen
