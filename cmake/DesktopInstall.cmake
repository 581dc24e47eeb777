# SPDX-License-Identifier: GPL-3.0-or-later
# quillbox_install_window_program(<target> <icon_dir>)
# Installs a window program the way a Debian desktop finds it: the program in bin, its
# <target>.desktop entry in applications, its AppStream metadata (<target>.metainfo.xml,
# installed under the component id it holds, as software centres look it up) in metainfo,
# its man page (<target>.1.in, given the project's version) in man1, and its icons
# (<icon_dir>/<target>.svg and <icon_dir>/<target>-<N>.png) in the hicolor theme.
# An icon that is not in the tree yet is skipped.
function(quillbox_install_window_program target icon_dir)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/${target}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(metainfo ${CMAKE_CURRENT_SOURCE_DIR}/${target}.metainfo.xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
  file(STRINGS ${metainfo} id_line REGEX "<id>.*</id>" LIMIT_COUNT 1)
  string(REGEX REPLACE ".*<id>(.*)</id>.*" "\\1" component_id "${id_line}")
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    RENAME ${component_id}.metainfo.xml)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${target}.1.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.1
    @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${icon_dir}/${target}.svg DESTINATION ${hicolor}/scalable/apps OPTIONAL)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${icon_dir}/${target}-${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
      RENAME ${target}.png OPTIONAL)
  endforeach()
endfunction()
