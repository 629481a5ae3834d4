#pragma once

#include <string>
#include <vector>

namespace fluxen::cli {

/// Hands the basin command to fluxen-cuenca, the program beside this one that reads GIS files,
/// so that fluxen-cli itself never loads GDAL. It only returns when that program cannot be
/// started: with exit status 3, the message told.
int pasar_a_cuenca(const std::vector<std::string>& args);

} // namespace fluxen::cli
