# The application library: every C++ file under src/ (except main.cpp and the self-contained
# libraries) plus every QML file under qml/ form one static library with one QML module, linked
# by the thin executable and by every test.
include(cmake/sublibraries.cmake)
quorvel_add_sublibraries()

file(GLOB_RECURSE QUORVEL_APP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(REMOVE_ITEM QUORVEL_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/main.cpp)
foreach(_dir IN LISTS QUORVEL_SUBLIBRARY_DIRS)
    list(FILTER QUORVEL_APP_SOURCES EXCLUDE REGEX "^${_dir}/")
endforeach()

file(GLOB_RECURSE QUORVEL_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/qml/*.qml)
file(GLOB_RECURSE QUORVEL_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER QUORVEL_ASSET_FILES EXCLUDE REGEX "(LICENSE|\\.md$)")

qt_add_library(quorvel_app STATIC)
qt_add_qml_module(quorvel_app
    URI Quorvel
    VERSION 1.0
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Quorvel
    QML_FILES ${QUORVEL_QML_FILES}
    RESOURCES ${QUORVEL_ASSET_FILES}
    SOURCES ${QUORVEL_APP_SOURCES}
)
target_include_directories(quorvel_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The generated QML type registrations include each header by its bare file name.
set(QUORVEL_APP_HEADER_DIRS "")
foreach(_source IN LISTS QUORVEL_APP_SOURCES)
    get_filename_component(_dir ${_source} DIRECTORY)
    list(APPEND QUORVEL_APP_HEADER_DIRS ${_dir})
endforeach()
list(REMOVE_DUPLICATES QUORVEL_APP_HEADER_DIRS)
target_include_directories(quorvel_app PRIVATE ${QUORVEL_APP_HEADER_DIRS})
target_compile_definitions(quorvel_app PUBLIC
    QUORVEL_VERSION="${PROJECT_VERSION}"
    $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG_OUTPUT>)
target_link_libraries(quorvel_app PUBLIC
    ${QUORVEL_SUBLIBRARIES}
    Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::OpenGL Qt6::Network Qt6::DBus
    QCoro6::Core QCoro6::Network QCoro6::Qml qt6keychain ZLIB::ZLIB)
# Only the engine's header: the library itself is loaded on first playback (media_engine.cpp).
target_include_directories(quorvel_app PUBLIC ${MPV_INCLUDE_DIRS})
quorvel_strict_warnings(quorvel_app)
quorvel_strict_warnings(quorvel_appplugin)

qt_add_executable(quorvel src/main.cpp)
target_link_libraries(quorvel PRIVATE quorvel_app quorvel_appplugin)
quorvel_strict_warnings(quorvel)
