# The packages each part of the build needs, found once here so that a missing one stops the
# configuration with a message that names it and the script that installs it.
set(FLUXEN_INSTALAR "bash scripts/dependencias.sh")

macro(fluxen_requiere paquete parte debian)
    find_package(${paquete} ${ARGN} QUIET)
    if(NOT ${paquete}_FOUND)
        message(FATAL_ERROR "${parte} needs ${paquete} (Debian: ${debian}), which was not found. "
            "Install it with '${FLUXEN_INSTALAR}', or turn that part off.")
    endif()
endmacro()

# A C library that ships a pkg-config file: found as the imported target PkgConfig::<modulo>.
function(fluxen_requiere_pkgconfig modulo parte debian)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(${modulo} QUIET IMPORTED_TARGET GLOBAL ${modulo})
    endif()
    if(NOT TARGET PkgConfig::${modulo})
        message(FATAL_ERROR "${parte} needs ${modulo} (Debian: ${debian}, and pkg-config), which "
            "was not found. Install it with '${FLUXEN_INSTALAR}'.")
    endif()
endfunction()

fluxen_requiere_pkgconfig(libcerf "The core (erfcx for the depletion models)" "libcerf-dev")
# Boost.Math, header only: E₁ and the Gauss–Kronrod nodes of the drawdown (calculo/descensos.cpp).
fluxen_requiere(Boost "The core (E1 and quadrature for the drawdown)" "libboost-dev" 1.74)
if(FLUXEN_BUILD_GUI)
    fluxen_requiere(Qt6 "FLUXEN_BUILD_GUI" "qt6-base-dev qt6-charts-dev qt6-svg-dev"
        COMPONENTS Widgets Charts PrintSupport Svg)
endif()
if(FLUXEN_BUILD_TESTS)
    fluxen_requiere(GTest "FLUXEN_BUILD_TESTS" "libgtest-dev libgmock-dev")
    if(FLUXEN_BUILD_GUI)
        fluxen_requiere(Qt6 "FLUXEN_BUILD_TESTS (window tests)" "qt6-base-dev" COMPONENTS Test)
    endif()
endif()
if(FLUXEN_BUILD_BENCH)
    fluxen_requiere(benchmark "FLUXEN_BUILD_BENCH" "libbenchmark-dev")
endif()
# GDAL for the GIS library (src/gis) and its tests; without it they are not built, and nothing
# else needs it.
find_package(GDAL CONFIG QUIET)
if(NOT GDAL_FOUND)
    set(_aviso "GDAL (Debian: libgdal-dev) was not found, so the GIS library fluxen_gis and its "
        "tests are not built. Install it with '${FLUXEN_INSTALAR}'.")
    if(FLUXEN_BUILD_TESTS)
        message(WARNING ${_aviso})
    else()
        message(STATUS ${_aviso})
    endif()
    unset(_aviso)
endif()
