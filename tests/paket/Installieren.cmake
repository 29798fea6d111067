# Installs the build in BAUORDNER into a fresh PRAEFIX and checks the installed tree's frame.
file(REMOVE_RECURSE ${PRAEFIX})
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
ausfuehren("install" ${CMAKE_COMMAND} --install ${BAUORDNER} --prefix ${PRAEFIX})

# The paths below are GNUInstallDirs' defaults for a prefix other than /usr.
foreach(datei bin/zeichenpult include/zeichenpult/Zeichenpult.h include/zeichenpult/Malflaeche.h
    include/konsole/Konsole.h lib/cmake/Zeichenpult/ZeichenpultConfig.cmake
    lib/cmake/Zeichenpult/Zeichenpult_modell.cmake lib/cmake/Zeichenpult/Zeichenpult_konsole.cmake
    lib/cmake/Zeichenpult/Zeichenpult_zeichenpult.cmake lib/pkgconfig/zeichenpult-modell.pc
    lib/pkgconfig/konsole.pc lib/pkgconfig/zeichenpult.pc share/doc/zeichenpult/LICENSE)
  if(NOT EXISTS ${PRAEFIX}/${datei})
    message(FATAL_ERROR "the installation lacks ${datei}")
  endif()
endforeach()

# The window's targets name every library they link by a target that the package looks up
# itself, none by a bare name.
file(READ ${PRAEFIX}/lib/cmake/Zeichenpult/Zeichenpult_zeichenpult.cmake fenster)
if(fenster MATCHES "[:;\"]wayland-client[>;\"]")
  message(FATAL_ERROR "the window's targets link wayland-client by its bare name:\n${fenster}")
endif()

# The licence travels with every installed copy.
file(READ ${PRAEFIX}/share/doc/zeichenpult/LICENSE lizenz)
if(NOT lizenz MATCHES "^MIT License\n\nCopyright \\(c\\) [0-9]+ Zeichenpult\n")
  message(FATAL_ERROR "share/doc/zeichenpult/LICENSE is not the project's licence:\n${lizenz}")
endif()

# The component without a window must not name Qt or X11 anywhere.
file(READ ${PRAEFIX}/lib/cmake/Zeichenpult/Zeichenpult_modell.cmake modell)
file(READ ${PRAEFIX}/lib/pkgconfig/zeichenpult-modell.pc modell_pc)
if(modell MATCHES "Qt6|X11" OR modell_pc MATCHES "Qt6|x11|X11")
  message(FATAL_ERROR "the window-free board refers to Qt or X11:\n${modell}\n${modell_pc}")
endif()
