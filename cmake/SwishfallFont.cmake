# The one font every text is drawn with, installed with the game so that text looks the same everywhere.
#
# The file is not committed: it is 5 MB of third-party binary (WenQuanYi Micro Hei, Apache-2.0 or GPL-3+
# with the font exception). The build copies it from the Debian package fonts-wqy-microhei (which
# scripts/install-deps.sh installs) into the build tree, where an uninstalled build finds it, and the
# install puts that copy and its licence beside the data files. Fontconfig stays the fallback at run time.
#
# Kerning: the font kerns through its GPOS table, which SDL_ttf's pair lookup does not read, so the font
# library asks HarfBuzz (already under SDL_ttf) for the pairs.

include(GNUInstallDirs)

pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
target_link_libraries(swishfall_platform PRIVATE PkgConfig::HARFBUZZ)

option(SWISHFALL_BUNDLE_FONT "Copy the game's font into the build and the install" ON)
find_file(SWISHFALL_FONT_SOURCE wqy-microhei.ttc
  PATHS /usr/share/fonts/truetype/wqy /usr/share/fonts/wqy-microhei /usr/share/fonts
  DOC "The WenQuanYi Micro Hei font file (package fonts-wqy-microhei)")
find_file(SWISHFALL_FONT_LICENSE copyright
  PATHS /usr/share/doc/fonts-wqy-microhei NO_DEFAULT_PATH
  DOC "The font's copyright and licence notice, installed with it")

if(SWISHFALL_BUNDLE_FONT)
  if(NOT SWISHFALL_FONT_SOURCE OR NOT SWISHFALL_FONT_LICENSE)
    message(FATAL_ERROR
      "The game's font was not found (wqy-microhei.ttc and its copyright file): install fonts-wqy-microhei "
      "(bash scripts/install-deps.sh), or configure with -DSWISHFALL_FONT_SOURCE=/path/wqy-microhei.ttc "
      "-DSWISHFALL_FONT_LICENSE=/path/copyright, or with -DSWISHFALL_BUNDLE_FONT=OFF to draw with whatever "
      "font fontconfig finds.")
  endif()
  set(SWISHFALL_BUILD_FONT "${CMAKE_BINARY_DIR}/fonts/wqy-microhei.ttc")
  add_custom_command(OUTPUT "${SWISHFALL_BUILD_FONT}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SWISHFALL_FONT_SOURCE}" "${SWISHFALL_BUILD_FONT}"
    DEPENDS "${SWISHFALL_FONT_SOURCE}"
    COMMENT "Copying the game's font into the build tree")
  add_custom_target(swishfall_font ALL DEPENDS "${SWISHFALL_BUILD_FONT}")
  # Everything that draws text links the platform library, so they all have the font once it is built.
  add_dependencies(swishfall_platform swishfall_font)
  target_compile_definitions(swishfall_platform PRIVATE SWISHFALL_BUILD_FONT="${SWISHFALL_BUILD_FONT}")

  # The file name is the one the game looks for (platform/engine/InstallLayout.h).
  install(FILES "${SWISHFALL_BUILD_FONT}" DESTINATION "${CMAKE_INSTALL_DATADIR}/swishfall/fonts")
  install(FILES "${SWISHFALL_FONT_LICENSE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/swishfall/fonts"
          RENAME wqy-microhei.copyright)
endif()
