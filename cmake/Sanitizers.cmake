# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build.
option(FLUXEN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(FLUXEN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer: the fuzz targets and the core they reach are built with its coverage hooks.
if(FLUXEN_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang (libFuzzer); configure with CXX=clang++")
    endif()
    set(FLUXEN_FUZZ_SANITIZERS address,undefined)
    set(FLUXEN_FUZZ_FLAGS -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
