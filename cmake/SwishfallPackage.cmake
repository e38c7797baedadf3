# `cpack -G DEB` (from the build directory): a Debian package of what the install rules install, under
# /usr. Its Depends are worked out by dpkg-shlibdeps from the libraries the game links (SDL2 and its ttf,
# mixer and image libraries, Bullet, SQLite, OpenSSL, fontconfig, HarfBuzz, the C++ runtime); xdg-utils,
# which opens the game's links, is recommended. The font ships inside the package.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "swishfall")
set(CPACK_PACKAGE_VENDOR "Swishfall")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${SWISHFALL_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "You and a computer opponent stand on a small playground with one hoop: \
drag to aim, let go to throw. Around the duel: a level ladder, a tournament, missions and a skins shop.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Installed with DESTDIR, so that the install sees its real prefix (the desktop entry names the game by it).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

# Whoever builds a package for others names themselves here ("Name <address>").
set(SWISHFALL_PACKAGE_MAINTAINER "Swishfall developers" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SWISHFALL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")

include(CPack)
