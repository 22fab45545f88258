# Several build folders of one checkout (and repeated CI runs) share one compiler cache. Paths
# are rewritten relative to the build folder so that folders at the same depth share entries.
find_program(QUORVEL_CCACHE ccache)
if(QUORVEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=/ CCACHE_NOHASHDIR=1 ${QUORVEL_CCACHE})
endif()
