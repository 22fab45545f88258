# The application library: the C++ of src/ (except main.cpp and the self-contained libraries)
# plus the QML of qml/ form one static library with one QML module, linked by the thin executable
# and by every test. Each folder lists its own files (src/<folder>/CMakeLists.txt,
# qml/files.cmake, assets/files.cmake), so the build reads as the layout.

# quorvel_app_sources(FILES...): the calling folder's C++ files join the application library.
function(quorvel_app_sources)
    target_sources(quorvel_app PRIVATE ${ARGN})
    # The generated QML type registrations include each header by its bare file name.
    target_include_directories(quorvel_app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

macro(quorvel_qml_folder folder)
    foreach(_file ${ARGN})
        list(APPEND QUORVEL_QML_FILES ${folder}/${_file})
    endforeach()
endmacro()

macro(quorvel_asset_folder folder)
    foreach(_file ${ARGN})
        list(APPEND QUORVEL_ASSET_FILES ${folder}/${_file})
    endforeach()
endmacro()

include(qml/files.cmake)
include(assets/files.cmake)

qt_add_library(quorvel_app STATIC)
qt_add_qml_module(quorvel_app
    URI Quorvel
    VERSION 1.0
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Quorvel
    # The C++ types' bases and property types (QQuickItem, QColor) come from Qt Quick; qmllint
    # and the QML compiler need to know where to find them.
    DEPENDENCIES QtQuick
    QML_FILES ${QUORVEL_QML_FILES}
    RESOURCES ${QUORVEL_ASSET_FILES}
)
add_subdirectory(src)
target_include_directories(quorvel_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(quorvel_app PUBLIC
    QUORVEL_VERSION="${PROJECT_VERSION}"
    $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG_OUTPUT>)
target_link_libraries(quorvel_app PUBLIC
    quorvel_hct quorvel_appcast quorvel_box quorvel_records quorvel_links quorvel_reply_finished zantu
    quorvel_progress_store quorvel_media quorvel_network quorvel_config quorvel_sealed
    Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::OpenGL Qt6::Network Qt6::DBus Qt6::Sql
    QCoro6::Core QCoro6::Network QCoro6::Qml qt6keychain ZLIB::ZLIB)
quorvel_strict_warnings(quorvel_app)
quorvel_strict_warnings(quorvel_appplugin)

qt_add_executable(quorvel src/main.cpp)
target_link_libraries(quorvel PRIVATE quorvel_app quorvel_appplugin)
quorvel_strict_warnings(quorvel)
