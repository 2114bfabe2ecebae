# Test, fuzzer and benchmark helpers shared by every module.
include(GoogleTest)

# A fuzz build (VAROKIN_FUZZ, clang) instruments every target it compiles for libFuzzer's coverage
# and for ASan/UBSan, so a fuzz target sees and checks the code of each library it links
# (tavicore, the code-page layer, pricing, the quote and card code), not only its own entry point.
# Undefined behaviour stops the run like a crash. Only the fuzz targets link libFuzzer's main.
if(VAROKIN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# varokin_add_test(NAME <name> SOURCES ... LIBS ... [WIDGETS])
# A GoogleTest executable discovered by ctest. Every test process runs with the C locale (so a
# decimal point never becomes a comma) and, for widget tests, with the offscreen Qt platform.
function(varokin_add_test)
    cmake_parse_arguments(T "WIDGETS" "NAME" "SOURCES;LIBS" ${ARGN})
    if(T_WIDGETS AND NOT VAROKIN_WITH_GUI)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    set(labels unit)
    set(main varokin_testmain)
    if(T_WIDGETS)
        set(labels widgets)
        set(main varokin_testmain_widgets)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${main})
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_QPA_PLATFORM=offscreen"
            LABELS "${labels}"
            TIMEOUT 120)
endfunction()

# varokin_add_fuzzer(NAME <name> SOURCES ... LIBS ... CORPUS <dir>)
# Built only with VAROKIN_FUZZ (clang). The CI script reads build/fuzzers.txt to run each one.
function(varokin_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    if(NOT VAROKIN_FUZZ)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_property(GLOBAL APPEND PROPERTY VAROKIN_FUZZERS "${F_NAME}|${F_CORPUS}")
endfunction()

# varokin_add_benchmark(NAME <name> SOURCES ... LIBS ...)
function(varokin_add_benchmark)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT VAROKIN_BENCH)
        return()
    endif()
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

function(varokin_write_fuzzer_list)
    get_property(fuzzers GLOBAL PROPERTY VAROKIN_FUZZERS)
    set(text "")
    foreach(entry IN LISTS fuzzers)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 name)
        list(GET parts 1 corpus)
        string(APPEND text "${CMAKE_BINARY_DIR}/bin/${name} ${corpus}\n")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${text}")
endfunction()
