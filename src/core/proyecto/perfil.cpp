#include "core/proyecto/perfil.h"

#include "core/modelo/codificacion.h"

#include <algorithm>

namespace fluxen {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool es_blanco(char c) {
    return c == ' ' || c == '\t';
}

char minuscula(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool mismo_nombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return minuscula(x) == minuscula(y);
    });
}

bool es_ascii(std::string_view s) {
    return std::all_of(
        s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Narrows [ini, fin) of s to leave out blanks on both sides.
void recortar(std::string_view s, std::size_t& ini, std::size_t& fin) {
    while (ini < fin && es_blanco(s[ini]))
        ++ini;
    while (fin > ini && es_blanco(s[fin - 1]))
        --fin;
}

} // namespace

std::string_view Perfil::Linea::nombre() const {
    return std::string_view(texto).substr(ini_nombre, fin_nombre - ini_nombre);
}

std::string_view Perfil::Linea::valor() const {
    return std::string_view(texto).substr(ini_valor, fin_valor - ini_valor);
}

Perfil::Linea Perfil::analizar(std::string texto) {
    Linea l;
    l.texto = std::move(texto);
    const std::string_view s = l.texto;
    std::size_t primero = 0;
    while (primero < s.size() && es_blanco(s[primero]))
        ++primero;
    if (primero == s.size() || s[primero] == ';')
        return l;
    if (s[primero] == '[') {
        const auto cierre = s.find(']', primero + 1);
        if (cierre != std::string_view::npos) {
            l.tipo = Tipo::seccion;
            l.ini_nombre = primero + 1;
            l.fin_nombre = cierre;
            recortar(s, l.ini_nombre, l.fin_nombre);
            return l;
        }
    }
    const auto igual = s.find('=', primero);
    if (igual == std::string_view::npos)
        return l;
    std::size_t ini_nombre = primero;
    std::size_t fin_nombre = igual;
    recortar(s, ini_nombre, fin_nombre);
    if (ini_nombre == fin_nombre)
        return l;
    l.tipo = Tipo::clave;
    l.ini_nombre = ini_nombre;
    l.fin_nombre = fin_nombre;
    l.ini_valor = igual + 1;
    l.fin_valor = s.size();
    recortar(s, l.ini_valor, l.fin_valor);
    return l;
}

Perfil Perfil::desde_bytes(std::string_view bytes) {
    Perfil p;
    if (bytes.starts_with(kBom)) {
        p.bom_ = true;
        bytes.remove_prefix(kBom.size());
    }
    std::size_t ini = 0;
    while (ini < bytes.size()) {
        const auto fin = bytes.find_first_of("\r\n", ini);
        if (fin == std::string_view::npos) {
            p.lineas_.push_back(analizar(std::string(bytes.substr(ini))));
            break;
        }
        p.lineas_.push_back(analizar(std::string(bytes.substr(ini, fin - ini))));
        ini = fin + 1;
        if (bytes[fin] == '\r' && ini < bytes.size() && bytes[ini] == '\n')
            ++ini;
    }
    return p;
}

std::optional<std::size_t> Perfil::buscar_clave(
    std::string_view seccion, std::string_view clave) const {
    bool dentro = false;
    for (std::size_t i = 0; i < lineas_.size(); ++i) {
        const Linea& l = lineas_[i];
        if (l.tipo == Tipo::seccion)
            dentro = mismo_nombre(l.nombre(), seccion);
        else if (dentro && l.tipo == Tipo::clave && mismo_nombre(l.nombre(), clave))
            return i;
    }
    return std::nullopt;
}

std::string Perfil::leer(std::string_view seccion, std::string_view clave) const {
    const auto i = buscar_clave(seccion, clave);
    if (!i)
        return {};
    const std::string_view crudo = lineas_[*i].valor();
    return es_utf8_valido(crudo) ? std::string(crudo) : cp1252_a_utf8(crudo);
}

// Windows-1252 when every character fits and those bytes read back as the same text; they
// would not if they happened to form valid UTF-8 ("Ã©" as Windows-1252 is the UTF-8 of "é").
// A file that starts with a UTF-8 byte-order mark gets UTF-8 throughout.
std::string Perfil::codificar(std::string_view valor_utf8) const {
    if (!bom_) {
        auto cp1252 = utf8_a_cp1252(valor_utf8);
        if (cp1252 && (es_ascii(*cp1252) || !es_utf8_valido(*cp1252)))
            return std::move(*cp1252);
    }
    return std::string(valor_utf8);
}

void Perfil::escribir(
    std::string_view seccion, std::string_view clave, std::string_view valor_utf8) {
    valor_utf8 = valor_utf8.substr(0, valor_utf8.find_first_of("\r\n"));
    const std::string valor = codificar(valor_utf8);

    if (const auto i = buscar_clave(seccion, clave)) {
        Linea& l = lineas_[*i];
        l = analizar(l.texto.substr(0, l.ini_valor) + valor);
        return;
    }

    std::string linea_clave(clave);
    linea_clave += '=';
    linea_clave += valor;

    const auto es_la_seccion = [&](const Linea& l) {
        return l.tipo == Tipo::seccion && mismo_nombre(l.nombre(), seccion);
    };
    const auto cabecera = std::find_if(lineas_.begin(), lineas_.end(), es_la_seccion);
    if (cabecera == lineas_.end()) {
        lineas_.push_back(analizar("[" + std::string(seccion) + "]"));
        lineas_.push_back(analizar(std::move(linea_clave)));
        return;
    }
    // After the last key line of the section, so that blank lines and comments that close it
    // stay between it and the next section; right after the header when it has no keys.
    auto destino = cabecera + 1;
    for (auto it = cabecera + 1; it != lineas_.end() && it->tipo != Tipo::seccion; ++it)
        if (it->tipo == Tipo::clave)
            destino = it + 1;
    lineas_.insert(destino, analizar(std::move(linea_clave)));
}

std::string Perfil::a_bytes() const {
    std::size_t total = bom_ ? kBom.size() : 0;
    for (const Linea& l : lineas_)
        total += l.texto.size() + 2;
    std::string r;
    r.reserve(total);
    if (bom_)
        r += kBom;
    for (const Linea& l : lineas_) {
        r += l.texto;
        r += "\r\n";
    }
    return r;
}

} // namespace fluxen
