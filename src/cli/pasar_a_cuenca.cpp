/*
 * Replaces the current process with the basin program from this executable's own directory,
 * passing the same arguments with that program's path as argv[0].
 */
#include "cli/pasar_a_cuenca.h"

#include "cli/textos_cli.h"

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fluxen::cli {

int pasar_a_cuenca(const std::vector<std::string>& args) {
    std::error_code error;
    // If /proc/self/exe cannot be read, error is set and execv is not tried.
    const std::filesystem::path propio = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string programa = (propio.parent_path() / textos::kCliProgramaCuenca).string();
    std::vector<std::string> copia = args;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (std::string& a : copia)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Flushed first, since execv discards whatever stdout still buffers.
    std::cout.flush();
    if (!error)
        ::execv(programa.c_str(), argv.data());
    std::cerr << textos::kCliSinProgramaCuenca << programa << '\n';
    return 3;
}

} // namespace fluxen::cli
