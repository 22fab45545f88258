# A folder under src/ with a CMakeLists.txt of its own is a self-contained library (for example
# the colour science or the box file store): it is built by its own file, linked into the app
# and kept out of the app's source glob. Its file registers its target with quorvel_sublibrary().
function(quorvel_sublibrary target)
    set_property(GLOBAL APPEND PROPERTY QUORVEL_SUBLIBRARIES ${target})
endfunction()

macro(quorvel_add_sublibraries)
    file(GLOB_RECURSE _quorvel_sublib_lists CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/*/CMakeLists.txt)
    set(QUORVEL_SUBLIBRARY_DIRS "")
    foreach(_list IN LISTS _quorvel_sublib_lists)
        get_filename_component(_dir ${_list} DIRECTORY)
        add_subdirectory(${_dir})
        list(APPEND QUORVEL_SUBLIBRARY_DIRS ${_dir})
    endforeach()
    get_property(QUORVEL_SUBLIBRARIES GLOBAL PROPERTY QUORVEL_SUBLIBRARIES)
endmacro()
