# Installing a program the way a Linux desktop finds it: its .desktop entry, its
# AppStream metainfo (the version configured in) and its icon in the hicolor theme.

include(GNUInstallDirs)

# virelka_install_desktop(TARGET ID ICONS <size>=<png> ...)
# The entry is <ID>.desktop and the metainfo <ID>.metainfo.xml in the calling folder's
# desktop/ subfolder; every icon is installed as <ID>.png at its size.
function(virelka_install_desktop)
  cmake_parse_arguments(ARG "" "TARGET;ID" "ICONS" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/desktop")
  install(FILES "${folder}/${ARG_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  configure_file("${folder}/${ARG_ID}.metainfo.xml" "${CMAKE_CURRENT_BINARY_DIR}/${ARG_ID}.metainfo.xml" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${ARG_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(icon IN LISTS ARG_ICONS)
    string(REPLACE "=" ";" parts "${icon}")
    list(GET parts 0 size)
    list(GET parts 1 file)
    install(FILES "${file}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${ARG_ID}.png")
  endforeach()
endfunction()
