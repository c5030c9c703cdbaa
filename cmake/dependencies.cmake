# The outside libraries. Their Debian packages are listed in packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core DBus Gui Network Svg Widgets Test)
# Qt Test would put each target's folders on the command line, which defeats precompiled headers and ccache.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(Qt6Keychain REQUIRED)
find_package(pugixml REQUIRED)
find_package(Threads REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Burn REQUIRED IMPORTED_TARGET libburn-1)
pkg_check_modules(DvdRead REQUIRED IMPORTED_TARGET dvdread)
# SDL asks for _REENTRANT, which means nothing to glibc but would rule out the precompiled headers.
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_COMPILE_OPTIONS "")
