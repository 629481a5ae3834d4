# Warning flags for every target of the project; FLUXEN_WERROR turns them into errors (CI).
option(FLUXEN_WERROR "Treat warnings as errors" OFF)

function(fluxen_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(FLUXEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The core is stricter: implicit narrowing conversions are errors waiting to happen there.
function(fluxen_core_warnings target)
    fluxen_warnings(${target})
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()
