# Warning flags for every target of the project; FLUXEN_WERROR turns them into errors (CI).
# A flag is used only when the compiler accepts it (GCC and Clang accept them all).
option(FLUXEN_WERROR "Treat warnings as errors" OFF)

include(CheckCXXCompilerFlag)
set(FLUXEN_WARNING_FLAGS "")
foreach(flag -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
    string(MAKE_C_IDENTIFIER "FLUXEN_ACEPTA${flag}" variable)
    check_cxx_compiler_flag(${flag} ${variable})
    if(${variable})
        list(APPEND FLUXEN_WARNING_FLAGS ${flag})
    endif()
endforeach()

function(fluxen_warnings target)
    target_compile_options(${target} PRIVATE ${FLUXEN_WARNING_FLAGS})
    if(FLUXEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
