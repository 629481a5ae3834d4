# Warning flags for every target of the project; FLUXEN_WERROR turns them into errors (CI).
option(FLUXEN_WERROR "Treat warnings as errors" OFF)

function(fluxen_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
    if(FLUXEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
