# Installing where the Filesystem Hierarchy Standard says, and the Debian package (scripts/package).
#
#   PREFIX/games/hexfuse                    the game (finds PREFIX/share/hexfuse from there)
#   PREFIX/share/hexfuse/sprites/*.svg      its art; fonts come from the system (fonts-lato, and
#                                           fonts-ipaexfont-gothic for Japanese)
#   PREFIX/share/hexfuse/plot               the plots of `hexfuse sim` (scripts/plot)
#   PREFIX/share/applications/              the menu entry
#   PREFIX/share/icons/hicolor/NxN/apps/    the icon at 48, 64, 128 and 256 pixels, and scalable
#   PREFIX/share/metainfo/                  AppStream metainfo
#   PREFIX/share/man/man6/hexfuse.6.gz      the manual page
include(GNUInstallDirs)

set(HEXFUSE_APP_ID org.hexfuse.HexFuse)
set(HEXFUSE_ICON_SIZES 48 64 128 256)

# The build tree looks like an installed one to the game: its data folder `assets` beside the binary
# holds what PREFIX/share/hexfuse holds, as links into the source tree.
set(build_data ${CMAKE_BINARY_DIR}/assets)
# Older build trees linked the whole folder: the links below would then land in the source tree.
if(IS_SYMLINK ${build_data})
  file(REMOVE ${build_data})
endif()
file(MAKE_DIRECTORY ${build_data})
file(GLOB asset_entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/*)
foreach(entry ${asset_entries})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${entry} ${build_data}/${entry} SYMBOLIC)
endforeach()
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/scripts/plot ${build_data}/plot SYMBOLIC)

# Icons rendered from the SVG at build time.
add_executable(hexfuse_render_icon tools/render_icon.cpp)
target_link_libraries(hexfuse_render_icon PRIVATE PkgConfig::SDL2)
set(icon_svg ${CMAKE_SOURCE_DIR}/dist/hexfuse.svg)
set(icon_pngs)
foreach(size ${HEXFUSE_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/hexfuse.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND hexfuse_render_icon ${icon_svg} ${size} ${png}
    DEPENDS hexfuse_render_icon ${icon_svg}
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(man_gz ${CMAKE_BINARY_DIR}/hexfuse.6.gz)
add_custom_command(
  OUTPUT ${man_gz}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/hexfuse.6 > ${man_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/hexfuse.6
  COMMENT "Manual page")
add_custom_target(hexfuse_install_files ALL DEPENDS ${icon_pngs} ${man_gz})

# Games have their own folder of programs in the FHS (/usr/games, /usr/local/games).
set(HEXFUSE_INSTALL_GAMESDIR games CACHE STRING "Folder of the game's binary under the prefix")
install(TARGETS hexfuse RUNTIME DESTINATION ${HEXFUSE_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hexfuse
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS scripts/plot DESTINATION ${CMAKE_INSTALL_DATADIR}/hexfuse)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES dist/${HEXFUSE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${HEXFUSE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: dependencies from the binary's libraries (dpkg-shlibdeps), the fonts the game
# looks for (its type family, and a Japanese one for what that lacks), and what Debian policy asks of every package (copyright, changelog).
if(HEXFUSE_PACKAGE)
  set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(
    OUTPUT ${changelog_gz}
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog)
  add_custom_target(hexfuse_package_files ALL DEPENDS ${changelog_gz})
  install(FILES dist/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME hexfuse)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME hexfuse)
  set(CPACK_PACKAGE_VERSION 1.0.0)
  set(CPACK_PACKAGE_CONTACT "The hexfuse developers <dev@hexfuse.org>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hexagonal merge puzzle")
  # CPack starts every line after the summary with the one space the control file wants; a second one
  # would make dpkg and apt show the line verbatim.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Drop numbered hex tiles on a board of nineteen slots; three or more\nconnected tiles of one number merge into the next, in chains that score\ncombos. Plays with the mouse, touch, the keyboard or a gamepad.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # SDL_mixer and libcurl are opened at run time (dlopen), so dpkg-shlibdeps cannot see them: they are
  # named here.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "fonts-lato | fonts-dejavu-core, fonts-ipaexfont-gothic | fonts-noto-cjk | fonts-vlgothic, libsdl2-mixer-2.0-0 (>= 2.6.0), libcurl4 (>= 7.85.0)")
  # `hexfuse sim` draws its plots with matplotlib; the game plays without it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-matplotlib")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hexfuse.org")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_SET_DESTDIR OFF)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  include(CPack)
endif()
