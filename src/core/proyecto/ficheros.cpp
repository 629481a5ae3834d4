#include "core/proyecto/ficheros.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluxen {
namespace {

namespace fs = std::filesystem;

// Longest part of the target's name copied into the temporary name, so that a target
// whose name is near the file-system limit still gets a temporary file.
constexpr std::size_t kNombreTemporalMaximo = 200;

// Closes the descriptor when it goes out of scope, unless it was closed by hand.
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
    /// Closes now and tells whether the close succeeded.
    bool cerrar() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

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

// Makes the rename itself durable; a failure here no longer puts the content at risk.
void sincronizar_carpeta(const fs::path& carpeta) {
    const std::string nombre = carpeta.empty() ? std::string(".") : carpeta.string();
    const int fd = ::open(nombre.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> leer_fichero(const std::string& ruta) {
    // O_NONBLOCK keeps a named pipe from holding the open; regular files ignore it.
    Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string contenido;
    if (st.st_size > 0)
        contenido.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> trozo(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd.get(), trozo.data(), trozo.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        contenido.append(trozo.data(), static_cast<std::size_t>(n));
    }
    return contenido;
}

bool escribir_atomico(const std::string& ruta, std::string_view bytes) {
    if (ruta.empty())
        return false;

    // A symbolic link stays a link: its target is the file replaced.
    fs::path destino(ruta);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(destino, ec))) {
        auto real = fs::canonical(destino, ec);
        if (!ec)
            destino = std::move(real);
    }
    const std::string nombre = destino.filename().string();
    if (nombre.empty() || nombre == "." || nombre == "..")
        return false;

    // A rename would replace a read-only file or a special file without asking; refuse both.
    mode_t permisos = 0;
    struct stat st { };
    if (::stat(destino.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || ::access(destino.c_str(), W_OK) != 0)
            return false;
        permisos = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        permisos = permisos_nuevos();
    } else {
        return false;
    }

    const fs::path carpeta = destino.parent_path();
    const std::string patron
        = (carpeta / ("." + nombre.substr(0, kNombreTemporalMaximo) + ".XXXXXX")).string();
    std::vector<char> temporal(patron.begin(), patron.end());
    temporal.push_back('\0');
    Descriptor fd(::mkstemp(temporal.data()));
    if (fd.get() < 0)
        return false;

    const bool escrito = ::fchmod(fd.get(), permisos) == 0 && escribir_todo(fd.get(), bytes)
        && ::fsync(fd.get()) == 0;
    const bool cerrado = fd.cerrar();
    if (!escrito || !cerrado || ::rename(temporal.data(), destino.c_str()) != 0) {
        ::unlink(temporal.data());
        return false;
    }
    sincronizar_carpeta(carpeta);
    return true;
}

} // namespace fluxen
