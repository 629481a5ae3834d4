#include "core/proyecto/perfil.h"

#include "core/formatos/codificacion.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fluxen {
namespace {

// Narrows [ini, fin) of s to leave out blanks on both sides.
void recortar(std::string_view s, std::size_t& ini, std::size_t& fin) {
    while (ini < fin && es_blanco(s[ini]))
        ++ini;
    while (fin > ini && es_blanco(s[fin - 1]))
        --fin;
}

} // namespace

Perfil::Perfil(Perfil&& otro) noexcept
    : lineas_(std::move(otro.lineas_))
    , primera_(std::exchange(otro.primera_, kNinguna))
    , ultima_(std::exchange(otro.ultima_, kNinguna))
    , secciones_(std::move(otro.secciones_))
    , bom_(std::exchange(otro.bom_, false)) {
    otro.lineas_.clear();
    otro.secciones_.clear();
}

Perfil& Perfil::operator=(Perfil&& otro) noexcept {
    if (this != &otro) {
        lineas_ = std::move(otro.lineas_);
        primera_ = std::exchange(otro.primera_, kNinguna);
        ultima_ = std::exchange(otro.ultima_, kNinguna);
        secciones_ = std::move(otro.secciones_);
        bom_ = std::exchange(otro.bom_, false);
        otro.lineas_.clear();
        otro.secciones_.clear();
    }
    return *this;
}

// FNV-1a over the ASCII-lowercased bytes: names that compare equal hash alike.
std::size_t Perfil::HashNombre::operator()(std::string_view nombre) const {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : nombre) {
        h ^= static_cast<unsigned char>(minuscula_ascii(c));
        h *= 1099511628211u;
    }
    return static_cast<std::size_t>(h);
}

bool Perfil::MismoNombre::operator()(std::string_view a, std::string_view b) const {
    return iguales_sin_mayusculas(a, b);
}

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

// Links the line after `anterior` (at the start when kNinguna) and gives its index.
std::size_t Perfil::anadir_tras(std::size_t anterior, Linea linea) {
    const std::size_t i = lineas_.size();
    if (anterior == kNinguna) {
        linea.siguiente = primera_;
        primera_ = i;
    } else {
        linea.siguiente = lineas_[anterior].siguiente;
        lineas_[anterior].siguiente = i;
    }
    if (linea.siguiente == kNinguna)
        ultima_ = i;
    lineas_.push_back(std::move(linea));
    return i;
}

// Builds the index from the lines in file order, in one pass.
void Perfil::indexar() {
    secciones_.clear();
    Seccion* actual = nullptr; // none before the first section
    bool primera_de_su_nombre = false;
    for (std::size_t i = primera_; i != kNinguna; i = lineas_[i].siguiente) {
        const Linea& l = lineas_[i];
        if (l.tipo == Tipo::seccion) {
            auto it = secciones_.find(l.nombre());
            primera_de_su_nombre = it == secciones_.end();
            if (primera_de_su_nombre)
                it = secciones_.emplace(std::string(l.nombre()), Seccion {i, {}}).first;
            actual = &it->second;
        } else if (l.tipo == Tipo::clave && actual) {
            if (!actual->claves.contains(l.nombre()))
                actual->claves.emplace(std::string(l.nombre()), i);
            if (primera_de_su_nombre)
                actual->tras = i;
        }
    }
}

Perfil Perfil::desde_bytes(std::string_view bytes) {
    Perfil p;
    if (bytes.starts_with(kBomUtf8)) {
        p.bom_ = true;
        bytes.remove_prefix(kBomUtf8.size());
    }
    std::size_t ini = 0;
    while (ini < bytes.size()) {
        const auto fin = bytes.find_first_of("\r\n", ini);
        if (fin == std::string_view::npos) {
            p.anadir_tras(p.ultima_, analizar(std::string(bytes.substr(ini))));
            break;
        }
        p.anadir_tras(p.ultima_, analizar(std::string(bytes.substr(ini, fin - ini))));
        ini = fin + 1;
        if (bytes[fin] == '\r' && ini < bytes.size() && bytes[ini] == '\n')
            ++ini;
    }
    p.indexar();
    return p;
}

std::optional<std::size_t> Perfil::buscar_clave(
    std::string_view seccion, std::string_view clave) const {
    const auto s = secciones_.find(seccion);
    if (s == secciones_.end())
        return std::nullopt;
    const auto c = s->second.claves.find(clave);
    if (c == s->second.claves.end())
        return std::nullopt;
    return c->second;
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
        const std::size_t siguiente = l.siguiente;
        l = analizar(l.texto.substr(0, l.ini_valor) + valor);
        l.siguiente = siguiente;
        // A key whose name starts with '[' becomes a section header when the value brings a
        // ']', and then the lines after it belong elsewhere.
        if (l.tipo != Tipo::clave)
            indexar();
        return;
    }

    // The new lines are indexed one by one when they read back as the names asked for; names
    // that do not ("", " a", "a=b", ";a", "[a]"...) make lines of some other meaning, and the
    // index is then built again from all the lines.
    Linea nueva = analizar(std::string(clave) + '=' + valor);
    const bool clave_leible
        = nueva.tipo == Tipo::clave && iguales_sin_mayusculas(nueva.nombre(), clave);

    const auto s = secciones_.find(seccion);
    if (s == secciones_.end()) {
        // Appended rather than "[" + std::string(seccion): GCC 12 warns falsely of overlapping
        // copies (-Wrestrict) on the latter in release builds, GCC bug 105329.
        std::string texto_cabecera(1, '[');
        texto_cabecera.append(seccion).push_back(']');
        Linea cabecera = analizar(std::move(texto_cabecera));
        const bool leible = clave_leible && cabecera.tipo == Tipo::seccion
            && iguales_sin_mayusculas(cabecera.nombre(), seccion);
        const std::size_t i
            = anadir_tras(anadir_tras(ultima_, std::move(cabecera)), std::move(nueva));
        if (!leible) {
            indexar();
            return;
        }
        Seccion& creada = secciones_.emplace(std::string(seccion), Seccion {i, {}}).first->second;
        creada.claves.emplace(std::string(clave), i);
        return;
    }
    // After the last key line of the section, so that blank lines and comments that close it
    // stay between it and the next section; right after the header when it has no keys.
    const std::size_t i = anadir_tras(s->second.tras, std::move(nueva));
    if (!clave_leible) {
        indexar();
        return;
    }
    s->second.tras = i;
    s->second.claves.emplace(std::string(clave), i);
}

std::string Perfil::a_bytes() const {
    std::size_t total = bom_ ? kBomUtf8.size() : 0;
    for (const Linea& l : lineas_)
        total += l.texto.size() + 2;
    std::string r;
    r.reserve(total);
    if (bom_)
        r += kBomUtf8;
    for (std::size_t i = primera_; i != kNinguna; i = lineas_[i].siguiente) {
        r += lineas_[i].texto;
        r += "\r\n";
    }
    return r;
}

} // namespace fluxen
