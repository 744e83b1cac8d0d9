set(QUADRIVIO_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# A target of the product: a library the programs are built from, or a program. Its
# sources get ProductGuard.cpp, which stops the build when the test hooks' usage
# requirement (QUADRIVIO_TEST_HOOKS) has reached the target: the hooks are for the
# tests and the benchmarks alone.
function(quadrivio_product target)
    target_sources(${target} PRIVATE ${QUADRIVIO_CMAKE_DIR}/ProductGuard.cpp)
endfunction()

# A program of the product, built into bin/: the program folder that holds
# QUADRIVIO.INI and the DSN files is the editor's and the tools' one folder.
function(quadrivio_program target)
    quadrivio_product(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    quadrivio_warnings(${target})
endfunction()
