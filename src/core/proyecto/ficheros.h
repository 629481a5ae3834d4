#pragma once

// Whole-or-nothing file writes. This header names no type of the operating system: what is
// common to every platform is in ficheros.cpp, the POSIX (Linux) implementation in
// ficheros_posix.cpp; another platform is one more such file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluxen {

/// The whole content of a regular file, or nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> leer_fichero(const std::string& ruta);

/// The most bytes of an input text file (a project, a pumping schedule, a basin's CSV of wells
/// or of schedules), and of one of its lines: these files are small, and one larger is refused
/// before it is read whole.
inline constexpr std::size_t kMaxBytesEntrada = std::size_t {64} << 20; // 64 MiB
inline constexpr std::size_t kMaxBytesLinea = std::size_t {1} << 20; // 1 MiB

/// Why an input file was not read.
enum class FalloLectura {
    Ninguno,
    NoLegible, ///< it cannot be opened or read, or it is not a regular file
    Grande, ///< it holds more bytes than allowed
    LineaLarga, ///< a line of it (up to a "\n" or a "\r") holds more bytes than allowed
};

/// An input file's content, or why there is none.
struct LecturaEntrada {
    std::optional<std::string> bytes;
    FalloLectura fallo = FalloLectura::Ninguno;
};

/// The whole content of an input text file: a regular file that can be read, of at most
/// `max_bytes` bytes, none of whose lines holds more than `max_linea` bytes besides its end.
/// A file larger than allowed is refused by its size, before anything is read, and the reading
/// stops at the first byte past either bound, so that neither is ever held whole.
[[nodiscard]] LecturaEntrada leer_entrada(const std::string& ruta,
    std::size_t max_bytes = kMaxBytesEntrada, std::size_t max_linea = kMaxBytesLinea);

/// What stands at a name that a file is about to be written to. This is the one rule of every
/// file the program writes (a run's outputs, the results window's exports, the project): only
/// a regular file is asked about before it is replaced; a name where no file can be written is
/// refused before anything is asked or computed.
enum class ClaseDestino {
    Ninguno, ///< nothing, in a folder that exists: the file is created, nothing asked
    Regular, ///< a regular file (through a symbolic link too): replaced only after a yes
    Nulo, ///< /dev/null, under any name: what is written there is thrown away, nothing asked
    NoValido, ///< something other than a file stands there: a folder, a pipe, another device;
              ///< writing there could block or destroy something else
    Inalcanzable, ///< no file can be made there: its folder is missing or is not a folder, a
                  ///< symbolic link leads nowhere, the name cannot be looked at, is empty or
                  ///< holds a NUL
};

[[nodiscard]] ClaseDestino clase_destino(const std::string& ruta);

/// Whether a file can be written at a name of this class (after the question, for a regular
/// file).
[[nodiscard]] constexpr bool admite_fichero(ClaseDestino clase) {
    return clase != ClaseDestino::NoValido && clase != ClaseDestino::Inalcanzable;
}

/// Who a file is, whatever name reaches it: links, "./" and ".." give the same identity. A
/// file that does not exist yet is known by its folder and its name in that folder.
struct IdentidadFichero {
    std::uint64_t dispositivo = 0;
    std::uint64_t nodo = 0;
    std::string nombre; ///< empty for a file that exists
    bool operator==(const IdentidadFichero&) const = default;
};

/// The identity of the file the name reaches, or nothing when not even its folder exists.
[[nodiscard]] std::optional<IdentidadFichero> identidad_fichero(const std::string& ruta);

/// Whether both names reach the same file (false when either cannot be looked at).
[[nodiscard]] bool mismo_fichero(const std::string& a, const std::string& b);

/// The new content of a file, kept out of sight until it is whole: it is written into an
/// anonymous file in the target's folder (a hidden temporary one where the file system has
/// none), synced, and only then put in place by a rename. Whatever fails before, and a
/// process killed before, leaves the old file as it was and nothing beside it. A process
/// killed in the instant between naming the file and renaming it leaves a hidden
/// ".name.fluxen-PID-…" file, which the next file made ready for that target removes. A symbolic
/// link stays a link: its target is the file replaced. /dev/null takes everything and keeps
/// nothing.
class FicheroNuevo {
public:
    /// Gets the new file ready beside the target. Nothing when it cannot be: a target that is
    /// not a regular file or /dev/null, a regular file this user may not write, a folder that
    /// does not exist or cannot be written.
    [[nodiscard]] static std::optional<FicheroNuevo> abrir(const std::string& ruta);

    FicheroNuevo(FicheroNuevo&& otro) noexcept;
    FicheroNuevo& operator=(FicheroNuevo&& otro) noexcept;
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;
    ~FicheroNuevo();

    /// Writes the whole content and syncs it; false when any of it could not be written.
    [[nodiscard]] bool escribir(std::string_view bytes);

    /// The same in two halves, so that several files go to the disk at once: writes the whole
    /// content and starts sending it to the disk without waiting; false when any of it could
    /// not be written.
    [[nodiscard]] bool escribir_sin_esperar(std::string_view bytes);
    /// Waits until the written content is on the disk; false when it could not be put there.
    [[nodiscard]] bool esperar_al_disco();

    /// Writes a part of the content after the parts before, without sending it to the disk;
    /// false when any of it could not be written. A file a part of which could not be written
    /// stays so: escribir_sin_esperar, which then ends the content, gives false.
    [[nodiscard]] bool anadir(std::string_view parte);

    /// Puts the written content in place of the target. With `reemplazar` false an existing
    /// file is not replaced (one that appeared since `abrir` included) and the result is false.
    [[nodiscard]] bool publicar(bool reemplazar);

    /// Makes the rename durable by syncing the target's folder. Kept apart from `publicar`, so
    /// that several files are put in place one right after another.
    void sincronizar() const;
    /// The folder that `sincronizar` syncs; empty for /dev/null.
    std::string carpeta() const;

    const std::string& ruta() const { return ruta_; }

private:
    FicheroNuevo() = default;
    void soltar() noexcept;

    std::string ruta_; ///< the target, links resolved
    std::string temporal_; ///< the hidden temporary file's name; empty for an anonymous one
    int fd_ = -1;
    bool descartar_ = false; ///< /dev/null
    bool enviado_ = false; ///< all written, on its way to the disk
    bool roto_ = false; ///< a part could not be written
    bool escrito_ = false; ///< all written and on the disk
};

/// While it lives, the signals that end a process from the keyboard, a terminal or `kill`
/// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are held back in this thread, and delivered when it goes:
/// files being put in place are all put there, or none.
class SenalesAplazadas {
public:
    SenalesAplazadas();
    ~SenalesAplazadas();
    SenalesAplazadas(const SenalesAplazadas&) = delete;
    SenalesAplazadas& operator=(const SenalesAplazadas&) = delete;

private:
    /// The signals held back before, as the platform keeps them (a sigset_t on POSIX).
    alignas(std::max_align_t) std::byte antes_[128] {};
};

/// Replaces the file (or creates it) with the bytes, whole or not at all; false when nothing
/// was replaced.
[[nodiscard]] bool escribir_atomico(const std::string& ruta, std::string_view bytes);

} // namespace fluxen
