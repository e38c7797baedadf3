# What `cmake --install` puts where (GNUInstallDirs): the game in bin/, its data files and font in
# share/swishfall/, the desktop entry and the icons where desktops look for them. The game finds its data
# relative to its own executable, so the installed tree works from any prefix and any working directory.

include(GNUInstallDirs)

set(SWISHFALL_SUMMARY "A one-against-one basketball duel")

install(TARGETS swishfall RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The data files. A key settings file is a build input only (its key and IV are compiled in) and is never
# installed, whatever it is called.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/swishfall"
        PATTERN "*.env" EXCLUDE)

# Where the running game looks for that data, from the folder of its executable.
file(RELATIVE_PATH _data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/swishfall")
target_compile_definitions(swishfall_platform PRIVATE
  SWISHFALL_INSTALLED_DATA_SUBDIRECTORY="${_data_from_bin}")
unset(_data_from_bin)

# The desktop entry names the installed game by its full path, which only the install knows.
set(SWISHFALL_DESKTOP_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/swishfall.desktop.in")
configure_file("${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake.in" "${CMAKE_BINARY_DIR}/InstallDesktopEntry.cmake"
               @ONLY)
install(SCRIPT "${CMAKE_BINARY_DIR}/InstallDesktopEntry.cmake")

install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/swishfall")
