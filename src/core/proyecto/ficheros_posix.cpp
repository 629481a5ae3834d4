// The POSIX implementation of ficheros.h, with the Linux calls that make a write whole or
// nothing at the least cost: an anonymous file (O_TMPFILE) named through /proc/self/fd by
// linkat, and sync_file_range to start the disk writes early.

#include "core/proyecto/ficheros.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluxen {
namespace {

namespace fs = std::filesystem;

// Longest part of the target's name copied into the temporary name, so that a target
// whose name is near the file-system limit still gets a temporary file.
constexpr std::size_t kNombreTemporalMaximo = 200;

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

bool escribir_todo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t permisos_nuevos() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return static_cast<mode_t>(0666 & ~mascara);
}

fs::path carpeta_de(const fs::path& ruta) {
    const fs::path carpeta = ruta.parent_path();
    return carpeta.empty() ? fs::path(".") : carpeta;
}

// Makes a rename durable; a failure here no longer puts the content at risk.
void sincronizar_carpeta(const fs::path& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool es_nulo(const struct stat& st) {
    struct stat nulo { };
    return S_ISCHR(st.st_mode) && ::stat("/dev/null", &nulo) == 0 && S_ISCHR(nulo.st_mode)
        && st.st_rdev == nulo.st_rdev;
}

// The temporary names of a target start with ".name.fluxen-" and go on with the number of the
// process that made them: a process killed while its file had a name (between the two steps
// of putting it in place) leaves it behind, and the next run on that target removes it.
std::string prefijo_temporal(const fs::path& destino) {
    std::string nombre = ".";
    nombre.append(destino.filename().string(), 0, kNombreTemporalMaximo);
    nombre += ".fluxen-";
    return nombre;
}

// ".name.fluxen-PID-sufijo" beside the target.
std::string nombre_oculto(const fs::path& destino, std::string_view sufijo) {
    std::string nombre = prefijo_temporal(destino);
    nombre += std::to_string(::getpid());
    nombre += '-';
    nombre += sufijo;
    return (carpeta_de(destino) / nombre).string();
}

// The name of a hidden file beside the target that does not exist yet; names are tried until
// one is free.
std::string nombre_temporal(const fs::path& destino) {
    static thread_local std::mt19937_64 azar {
        std::random_device {}() ^ static_cast<unsigned>(::getpid())};
    static constexpr char kLetras[]
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string sufijo(6, 'x');
    for (char& c : sufijo)
        c = kLetras[azar() % (sizeof kLetras - 1)];
    return nombre_oculto(destino, sufijo);
}

// Removes the temporary files of this target whose process has ended; those of running
// processes (concurrent runs) are theirs.
void retirar_restos(const fs::path& destino) {
    const std::string prefijo = prefijo_temporal(destino);
    std::error_code ec;
    for (fs::directory_iterator it(carpeta_de(destino), ec), fin; !ec && it != fin;
         it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (!nombre.starts_with(prefijo))
            continue;
        const std::string_view resto = std::string_view(nombre).substr(prefijo.size());
        pid_t pid = 0;
        const auto [fin_pid, error]
            = std::from_chars(resto.data(), resto.data() + resto.size(), pid);
        if (error != std::errc {} || pid <= 0 || fin_pid == resto.data() + resto.size()
            || *fin_pid != '-')
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

} // namespace

SenalesAplazadas::SenalesAplazadas() {
    // The header keeps the mask as bytes, so that it names no POSIX type.
    static_assert(
        sizeof(sigset_t) <= sizeof antes_ && alignof(sigset_t) <= alignof(std::max_align_t));
    sigset_t* antes = ::new (static_cast<void*>(antes_)) sigset_t {};
    sigset_t aplazar;
    sigemptyset(&aplazar);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&aplazar, s);
    ::pthread_sigmask(SIG_BLOCK, &aplazar, antes);
}

SenalesAplazadas::~SenalesAplazadas() {
    ::pthread_sigmask(SIG_SETMASK, std::launder(reinterpret_cast<sigset_t*>(antes_)), nullptr);
}

namespace {

// The file's content, read in pieces, up to the bounds: past them the reading stops there.
LecturaEntrada leer(const std::string& ruta, std::size_t max_bytes, std::size_t max_linea) {
    LecturaEntrada lectura;
    lectura.fallo = FalloLectura::NoLegible;
    if (ruta.find('\0') != std::string::npos)
        return lectura;
    // O_NONBLOCK keeps a named pipe from holding the open; regular files ignore it.
    Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return lectura;
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return lectura;
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        lectura.fallo = FalloLectura::Grande;
        return lectura;
    }
    std::string contenido;
    if (st.st_size > 0)
        contenido.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> trozo(1 << 16);
    std::size_t linea = 0; // bytes of the line under way
    for (;;) {
        const ssize_t n = ::read(fd.get(), trozo.data(), trozo.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lectura;
        }
        if (n == 0)
            break;
        const auto leidos = static_cast<std::size_t>(n);
        // A file that grew since it was looked at.
        if (leidos > max_bytes - contenido.size()) {
            lectura.fallo = FalloLectura::Grande;
            return lectura;
        }
        if (max_linea != SIZE_MAX)
            for (std::size_t i = 0; i < leidos; ++i) {
                const char c = trozo[i];
                linea = c == '\n' || c == '\r' ? 0 : linea + 1;
                if (linea > max_linea) {
                    lectura.fallo = FalloLectura::LineaLarga;
                    return lectura;
                }
            }
        contenido.append(trozo.data(), leidos);
    }
    lectura.bytes = std::move(contenido);
    lectura.fallo = FalloLectura::Ninguno;
    return lectura;
}

} // namespace

std::optional<std::string> leer_fichero(const std::string& ruta) {
    return leer(ruta, SIZE_MAX, SIZE_MAX).bytes;
}

LecturaEntrada leer_entrada(const std::string& ruta, std::size_t max_bytes, std::size_t max_linea) {
    return leer(ruta, max_bytes, max_linea);
}

ClaseDestino clase_destino(const std::string& ruta) {
    if (ruta.empty() || ruta.find('\0') != std::string::npos)
        return ClaseDestino::Inalcanzable;
    struct stat st { };
    if (::stat(ruta.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode))
            return ClaseDestino::Regular;
        return es_nulo(st) ? ClaseDestino::Nulo : ClaseDestino::NoValido;
    }
    if (errno != ENOENT)
        return ClaseDestino::Inalcanzable;
    // A link that leads nowhere is not replaced by a file of its own name.
    if (::lstat(ruta.c_str(), &st) == 0)
        return ClaseDestino::Inalcanzable;
    const fs::path destino(ruta);
    const std::string nombre = destino.filename().string();
    struct stat carpeta { };
    if (nombre.empty() || nombre == "." || nombre == ".."
        || ::stat(carpeta_de(destino).c_str(), &carpeta) != 0 || !S_ISDIR(carpeta.st_mode))
        return ClaseDestino::Inalcanzable;
    return ClaseDestino::Ninguno;
}

std::optional<IdentidadFichero> identidad_fichero(const std::string& ruta) {
    if (ruta.empty() || ruta.find('\0') != std::string::npos)
        return std::nullopt;
    struct stat st { };
    if (::stat(ruta.c_str(), &st) == 0)
        return IdentidadFichero {
            static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), {}};
    if (errno != ENOENT)
        return std::nullopt;
    const fs::path destino(ruta);
    const std::string nombre = destino.filename().string();
    if (nombre.empty() || nombre == "." || nombre == ".."
        || ::stat(carpeta_de(destino).c_str(), &st) != 0)
        return std::nullopt;
    return IdentidadFichero {
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), nombre};
}

std::optional<FicheroNuevo> FicheroNuevo::abrir(const std::string& ruta) {
    const ClaseDestino clase = clase_destino(ruta);
    FicheroNuevo f;
    if (!admite_fichero(clase))
        return std::nullopt;
    if (clase == ClaseDestino::Nulo) {
        f.ruta_ = ruta;
        f.descartar_ = true;
        return f;
    }

    fs::path destino(ruta);
    struct stat st { };
    bool existe = false;
    if (clase == ClaseDestino::Regular) {
        std::error_code ec;
        destino = fs::canonical(destino, ec);
        if (ec || ::stat(destino.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::nullopt;
        // A rename would replace a read-only file without asking.
        if (::access(destino.c_str(), W_OK) != 0)
            return std::nullopt;
        existe = true;
    }
    f.ruta_ = destino.string();
    retirar_restos(destino);
    const fs::path carpeta = carpeta_de(destino);
    const mode_t permisos = existe ? static_cast<mode_t>(st.st_mode & 07777) : permisos_nuevos();

    // An anonymous file disappears with the process; it needs /proc to be given a name.
    f.fd_ = ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (f.fd_ >= 0 && ::access(("/proc/self/fd/" + std::to_string(f.fd_)).c_str(), F_OK) != 0) {
        ::close(f.fd_);
        f.fd_ = -1;
    }
    if (f.fd_ < 0) {
        const std::string patron = nombre_oculto(destino, "XXXXXX");
        std::vector<char> temporal(patron.begin(), patron.end());
        temporal.push_back('\0');
        f.fd_ = ::mkstemp(temporal.data());
        if (f.fd_ < 0)
            return std::nullopt;
        f.temporal_ = temporal.data();
    }
    if (::fchmod(f.fd_, permisos) != 0)
        return std::nullopt;
    if (existe && ::geteuid() == 0)
        static_cast<void>(::fchown(f.fd_, st.st_uid, st.st_gid));
    return f;
}

void FicheroNuevo::soltar() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporal_.empty())
        ::unlink(temporal_.c_str());
    temporal_.clear();
}

bool FicheroNuevo::anadir(std::string_view parte) {
    escrito_ = false;
    enviado_ = false;
    if (descartar_)
        return true;
    if (roto_ || fd_ < 0 || !escribir_todo(fd_, parte))
        roto_ = true;
    return !roto_;
}

bool FicheroNuevo::escribir_sin_esperar(std::string_view bytes) {
    escrito_ = false;
    if (descartar_)
        return enviado_ = true;
    enviado_ = anadir(bytes);
    // Only a hint to start the disk write now; fsync in esperar_al_disco is what counts.
    if (enviado_)
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    return enviado_;
}

bool FicheroNuevo::esperar_al_disco() {
    escrito_ = enviado_ && (descartar_ || ::fsync(fd_) == 0);
    return escrito_;
}

bool FicheroNuevo::publicar(bool reemplazar) {
    if (descartar_)
        return escrito_;
    if (!escrito_ || fd_ < 0)
        return false;
    const SenalesAplazadas aplazadas;
    bool hecho = false;
    if (temporal_.empty()) {
        const std::string anonimo = "/proc/self/fd/" + std::to_string(fd_);
        if (!reemplazar) {
            hecho = ::linkat(AT_FDCWD, anonimo.c_str(), AT_FDCWD, ruta_.c_str(), AT_SYMLINK_FOLLOW)
                == 0;
        } else {
            for (int intento = 0; intento < 100 && !hecho; ++intento) {
                const std::string nombre = nombre_temporal(ruta_);
                if (::linkat(AT_FDCWD, anonimo.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW)
                    == 0) {
                    hecho = ::rename(nombre.c_str(), ruta_.c_str()) == 0;
                    if (!hecho)
                        ::unlink(nombre.c_str());
                    break;
                }
                if (errno != EEXIST)
                    break;
            }
        }
    } else if (reemplazar) {
        hecho = ::rename(temporal_.c_str(), ruta_.c_str()) == 0;
        if (hecho)
            temporal_.clear();
    } else {
        // link() refuses an existing name; the temporary name then goes.
        hecho = ::link(temporal_.c_str(), ruta_.c_str()) == 0;
    }
    // The content was synced before; closing can no longer lose it.
    soltar();
    return hecho;
}

void FicheroNuevo::sincronizar() const {
    if (!descartar_)
        sincronizar_carpeta(carpeta_de(ruta_));
}

std::string FicheroNuevo::carpeta() const {
    return descartar_ ? std::string() : carpeta_de(ruta_).string();
}

} // namespace fluxen
