# Compiler warnings for our own targets. CI turns them into errors through
# CMAKE_COMPILE_WARNING_AS_ERROR (set by the presets).
function(quadrivio_warnings target)
    if(MSVC)
        # The Italian captions in the sources are UTF-8.
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    endif()
endfunction()

# The table engine handles byte offsets and widths: narrowing conversions there
# must be written out. Applied to the given sources of target, since the engine is
# built into quadrivio_core with the layers above it.
function(quadrivio_strict_conversions target)
    if(NOT MSVC)
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES
            COMPILE_OPTIONS "-Wconversion;-Wsign-conversion")
    endif()
endfunction()
