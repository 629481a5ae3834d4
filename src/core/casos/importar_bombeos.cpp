#include "core/casos/importar_bombeos.h"

#include "core/formatos/codificacion.h"
#include "core/formatos/numeros.h"
#include "core/formulario/comprobar.h"
#include "core/mensajes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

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
    return linea.find_first_not_of(" \t;,") == std::string_view::npos;
}

// The columns of a line, blanks around them and their quotes taken away ("" inside quotes is
// one quote), or the reason the line cannot be split.
struct Columnas {
    std::vector<std::string> textos;
    const char* error = nullptr;
};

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
        if (i >= n)
            return r;
        ++i; // the separator
    }
}

// A header's columns are words: none starts as a number does.
bool es_cabecera(const std::vector<std::string>& columnas) {
    for (const std::string& c : columnas) {
        const char x = c.empty() ? ' ' : c.front();
        if ((x >= '0' && x <= '9') || x == '+' || x == '-' || x == '.' || x == ',')
            return false;
    }
    return true;
}

std::string en_linea(std::size_t numero, const std::string& motivo) {
    return kImportarLinea + std::to_string(numero) + kImportarTrasLinea + motivo;
}

// One column as the add-period rule reads it (decimal comma), or the reason it is refused.
struct Numero {
    std::string texto;
    std::string error;
};

Numero leer_numero(const std::string& columna, char separador, const char* nombre) {
    Numero r;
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

// The lines of the text without their ends: LF, CR LF and a lone CR each end one line.
std::vector<std::string_view> lineas(std::string_view t) {
    std::vector<std::string_view> r;
    std::size_t ini = 0;
    while (ini < t.size()) {
        const auto fin = t.find_first_of("\r\n", ini);
        if (fin == std::string_view::npos) {
            r.push_back(t.substr(ini));
            break;
        }
        r.push_back(t.substr(ini, fin - ini));
        ini = fin + 1;
        if (t[fin] == '\r' && ini < t.size() && t[ini] == '\n')
            ++ini;
    }
    return r;
}

} // namespace

BombeosImportados importar_bombeos(std::string_view csv, std::string_view tiempo_estudio) {
    if (csv.starts_with(kBomUtf8))
        csv.remove_prefix(kBomUtf8.size());
    BombeosImportados r;
    const auto rechazo = [&r](std::string mensaje) {
        r.mensaje = std::move(mensaje);
        return r;
    };
    Programa programa;
    char separador = 0; // 0 until the first line with content
    double fin_anterior = 0;
    std::size_t numero = 0;
    for (const std::string_view linea : lineas(csv)) {
        ++numero;
        if (linea.find('\0') != std::string_view::npos)
            return rechazo(en_linea(numero, kImportarNulo));
        if (es_vacia(linea))
            continue;
        const bool primera = separador == 0;
        if (primera) {
            if (fuera_de_comillas(linea, ';'))
                separador = ';';
            else if (fuera_de_comillas(linea, ','))
                separador = ',';
            else
                return rechazo(en_linea(numero, kImportarSinSeparador));
        }
        const Columnas columnas = dividir(linea, separador);
        if (columnas.error)
            return rechazo(en_linea(numero, columnas.error));
        if (primera && es_cabecera(columnas.textos))
            continue;
        if (columnas.textos.size() != 2)
            return rechazo(
                en_linea(numero, kImportarColumnas + std::to_string(columnas.textos.size())));
        const Numero caudal = leer_numero(columnas.textos[0], separador, kImportarCampoCaudal);
        if (!caudal.error.empty())
            return rechazo(en_linea(numero, caudal.error));
        const Numero fin = leer_numero(columnas.textos[1], separador, kImportarCampoInstante);
        if (!fin.error.empty())
            return rechazo(en_linea(numero, fin.error));
        const PeriodoComprobado p
            = comprobar_periodo(tiempo_estudio, caudal.texto, fin.texto, programa.size());
        if (!p.periodo) {
            // The study time is not the row's fault: its messages go without a line.
            const std::string_view mensaje = p.mensaje;
            if (mensaje == kSinTiempoEstudio || mensaje == kTiempoEstudioNoValido)
                return rechazo(p.mensaje);
            return rechazo(en_linea(numero, p.mensaje));
        }
        if (p.periodo->fin < fin_anterior)
            return rechazo(en_linea(numero, kImportarDesorden));
        fin_anterior = p.periodo->fin;
        programa.anadir(*p.periodo);
    }
    if (programa.empty())
        return rechazo(kImportarSinBombeos);
    r.programa = std::move(programa);
    return r;
}

} // namespace fluxen
