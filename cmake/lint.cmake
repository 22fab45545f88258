# The checks of structure and style, run by the test command beside the tests (label "lint"):
# a failure here fails the run like a failing test.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME lint.layers COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-layers.py)
# The layer check itself, on small trees made for each case.
add_test(NAME lint.layers_check
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/lint/test_check_layers.py)
add_test(NAME lint.format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format.sh)
# Reads this build folder's compile_commands.json; unchanged units are answered from its cache.
# On a cold cache it costs some 8 minutes of two cores; switch it off for a quick local run.
option(QUORVEL_CLANG_TIDY_TEST "Run clang-tidy over the program as a test" ON)
if(QUORVEL_CLANG_TIDY_TEST)
    add_test(NAME lint.clang_tidy
             COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/run-clang-tidy.py
                     ${CMAKE_BINARY_DIR} --jobs 2)
    set_tests_properties(lint.clang_tidy PROPERTIES LABELS lint PROCESSORS 2 TIMEOUT 3600)
endif()
# The QML module's own lint target: every view, with the module's generated type information.
add_test(NAME lint.qmllint
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target quorvel_app_qmllint)
set_tests_properties(lint.layers lint.layers_check lint.format lint.qmllint PROPERTIES LABELS lint)
