# Clang-only configuration: the self-contained parser libraries and their libFuzzer targets.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
find_package(ZLIB REQUIRED)
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
add_subdirectory(src)
add_subdirectory(zantu)
add_subdirectory(tests/fuzz)
