# Everything found here comes from a package in packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS
    Core DBus Gui Multimedia Network Sql Svg Test WebChannel WebEngineWidgets WebSockets Widgets)
find_package(Qt6Keychain REQUIRED)
find_package(ZXing REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

find_package(PkgConfig REQUIRED)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(mpv REQUIRED IMPORTED_TARGET mpv)
pkg_check_modules(plist REQUIRED IMPORTED_TARGET libplist-2.0)

# Qt Test's own definitions name the checkout, which would keep two checkouts from sharing the cache.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "")
