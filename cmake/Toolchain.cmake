# Language level, warnings, the compiler cache, the linker and where the results go.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Routes and options are written with designated initialisers that leave fields out on purpose.
add_compile_options(-fPIC -Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # Each function in a section of its own, so that the app's linker can put the code that start-up runs
    # side by side (see cmake/start-up-order.txt).
    string(APPEND CMAKE_CXX_FLAGS_RELEASE " -ffunction-sections")
    add_link_options(-fuse-ld=lld -Wl,--as-needed)
else()
    add_link_options(-fuse-ld=mold -Wl,--as-needed)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let the precompiled header be cached, and checkouts share their results.
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_INODECACHE=1 CCACHE_NOHASHDIR=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CCACHE})
endif()

# Programs find the other two folders from their own: see platform/core/Bundle.h.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
set(TAVRO_SHARE_DIR ${PROJECT_BINARY_DIR}/share)
