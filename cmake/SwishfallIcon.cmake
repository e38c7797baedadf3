# The desktop icon, painted at build time by the game's own icon painter (ui/screens/icons/AppIcon), in the
# sizes of the freedesktop hicolor theme; the window paints the same picture at run time.

include(GNUInstallDirs)

set(SWISHFALL_ICON_SIZES 32 48 64 128 256 512)
set(SWISHFALL_ICON_DIR "${CMAKE_BINARY_DIR}/icons")

add_executable(swishfall_paint_icon ${PROJECT_SOURCE_DIR}/tools/PaintIcon.cpp)
target_link_libraries(swishfall_paint_icon PRIVATE swishfall_screens)
swishfall_warnings(swishfall_paint_icon)

set(_icon_files)
foreach(_size IN LISTS SWISHFALL_ICON_SIZES)
  list(APPEND _icon_files "${SWISHFALL_ICON_DIR}/hicolor/${_size}x${_size}/apps/swishfall.png")
endforeach()
# A sanitizer build runs the painter instrumented; a leak report from a library must not stop the build.
add_custom_command(OUTPUT ${_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:swishfall_paint_icon> "${SWISHFALL_ICON_DIR}" ${SWISHFALL_ICON_SIZES}
  DEPENDS swishfall_paint_icon
  COMMENT "Painting the game's icon")
add_custom_target(swishfall_icons ALL DEPENDS ${_icon_files})
# Built with the game, so that an install after building only the game has its icon too.
add_dependencies(swishfall swishfall_icons)

install(DIRECTORY "${SWISHFALL_ICON_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
unset(_icon_files)
