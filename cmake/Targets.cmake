# The kinds of target that the project has.

set(TAVRO_COMMON_HEADERS
    <algorithm> <chrono> <cmath> <functional> <map> <memory> <optional> <typeindex> <vector>
    <QByteArray> <QColor> <QDateTime> <QDir> <QFile> <QFont> <QHash> <QImage> <QList> <QMap> <QPainter>
    <QPixmap> <QPointer> <QSet> <QString> <QStringList> <QUrl> <QWidget>)

# A precompiled header that other targets reuse.
function(tavro_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE ${TAVRO_COMMON_HEADERS} ${ARGN})
endfunction()

tavro_precompiled_header(tavro_pch)

# Every .cpp file in and below a folder, but for a program's main.cpp.
function(tavro_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Position-independent like the libraries, so that a program can use the same precompiled header.
function(tavro_program name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
endfunction()

# A library that the app loads on first use. It links its own heavy dependencies and nothing of the app.
function(tavro_plugin name)
    tavro_sources(sources ${PROJECT_SOURCE_DIR}/src/platform/plugins/${name})
    if(NOT sources)
        return()
    endif()
    add_library(tavro-${name} MODULE ${sources})
    set_target_properties(tavro-${name} PROPERTIES AUTOMOC ON PREFIX "")
    target_include_directories(tavro-${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tavro-${name} PRIVATE Qt6::Widgets ${ARGN})
    add_dependencies(tavro_runtime tavro-${name})
endfunction()

# What a running app needs beside its program: plugins and the files in share/.
add_custom_target(tavro_runtime ALL)
