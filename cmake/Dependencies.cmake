# The system libraries that platform/ is built on. Only platform/ includes their headers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg)

pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(MAGICKPP REQUIRED IMPORTED_TARGET Magick++)
pkg_check_modules(MDB REQUIRED IMPORTED_TARGET libmdb libmdbsql)
pkg_check_modules(SANE REQUIRED IMPORTED_TARGET sane-backends)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

add_library(vel_platform_deps INTERFACE)
target_link_libraries(vel_platform_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg
  PkgConfig::GSF PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::FONTCONFIG
  PkgConfig::MAGICKPP PkgConfig::MDB PkgConfig::SANE PkgConfig::ALSA
  Threads::Threads)
