# Install rules and the Debian package (./dev package). The layout is that of Debian's own games: the
# program in PREFIX/games, its data in PREFIX/share/games/mirefell (the game finds it from where the
# program lies), the desktop entry, icons, manual page and AppStream metadata where the desktop and
# the tools look for them.
include(GNUInstallDirs)

# "cmake --install" and cpack install what was built; they build nothing themselves (./dev package
# builds the game first, and only the game).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Folders the rules create get the usual modes whatever the umask of the one who packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(MIREFELL_DIST ${PROJECT_SOURCE_DIR}/dist)
set(MIREFELL_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
set(MIREFELL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/mirefell)

install(TARGETS mirefell RUNTIME DESTINATION games)
# The shader caches a source checkout keeps beside the shaders are the developer's, not the package's.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/mirefell
    PATTERN "*.spv" EXCLUDE PATTERN "*.tmp" EXCLUDE)
install(FILES ${MIREFELL_DIST}/mirefell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${MIREFELL_DIST}/icons/mirefell-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mirefell.png)
endforeach()

configure_file(${MIREFELL_DIST}/io.mirefell.mirefell.metainfo.xml.in
    ${MIREFELL_DIST_OUT}/io.mirefell.mirefell.metainfo.xml @ONLY)
install(FILES ${MIREFELL_DIST_OUT}/io.mirefell.mirefell.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The font's own licence stanza, as assetgen copied it beside the font, under the font's installed path.
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt MIREFELL_FONT_STANZA)
string(REPLACE "Files: *" "Files: usr/share/games/mirefell/fonts/*" MIREFELL_FONT_STANZA "${MIREFELL_FONT_STANZA}")
string(STRIP "${MIREFELL_FONT_STANZA}" MIREFELL_FONT_STANZA)
configure_file(${MIREFELL_DIST}/copyright.in ${MIREFELL_DIST_OUT}/copyright @ONLY)
install(FILES ${MIREFELL_DIST_OUT}/copyright DESTINATION ${MIREFELL_DOC_DIR})

# Manual page and changelog are installed compressed, without a time stamp (gzip -n), so the same
# sources give the same package.
configure_file(${MIREFELL_DIST}/changelog.in ${MIREFELL_DIST_OUT}/changelog @ONLY)
add_custom_command(OUTPUT ${MIREFELL_DIST_OUT}/mirefell.6.gz ${MIREFELL_DIST_OUT}/changelog.gz
    COMMAND gzip -9nc ${MIREFELL_DIST}/mirefell.6 > ${MIREFELL_DIST_OUT}/mirefell.6.gz
    COMMAND gzip -9nc ${MIREFELL_DIST_OUT}/changelog > ${MIREFELL_DIST_OUT}/changelog.gz
    DEPENDS ${MIREFELL_DIST}/mirefell.6 ${MIREFELL_DIST_OUT}/changelog
    VERBATIM)
add_custom_target(mirefell_docs ALL DEPENDS ${MIREFELL_DIST_OUT}/mirefell.6.gz ${MIREFELL_DIST_OUT}/changelog.gz)
add_dependencies(mirefell mirefell_docs)
install(FILES ${MIREFELL_DIST_OUT}/mirefell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MIREFELL_DIST_OUT}/changelog.gz DESTINATION ${MIREFELL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME mirefell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Mirefell developers <mirefell@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person dungeon crawler")
# One string: a semicolon would split a CMake list, so none is used. Lines stay within 79 characters.
set(CPACK_PACKAGE_DESCRIPTION "Every game of Mirefell is a freshly generated dungeon of rooms on a grid.
Walk it with a sword, fight its enemies and the boss, open the chest to
upgrade the sword, heal in the pools, and start a new dungeon when you win
or die.
.
It needs a Vulkan 1.4 device, and Mesa's software rasteriser will do.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. The Vulkan loader is opened at run time,
# so no linker entry names it; a machine without a graphics card's driver still plays on Mesa's
# software rasteriser, which is what the recommendation brings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvulkan1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mesa-vulkan-drivers")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
