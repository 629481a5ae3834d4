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

if(FLUXEN_BUILD_GUI)
    fluxen_requiere(Qt6 "FLUXEN_BUILD_GUI" "qt6-base-dev qt6-charts-dev"
        COMPONENTS Widgets Charts PrintSupport)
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
