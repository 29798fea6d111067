# Installation: the program, the board's libraries with their headers, a CMake package with a
# component per library and a pkg-config file per library. Another project builds against it with
#   find_package(Zeichenpult REQUIRED COMPONENTS modell)   # or konsole, zeichenpult
#   target_link_libraries(app PRIVATE Zeichenpult::zeichenpult_modell)
# or with `pkg-config --cflags --libs zeichenpult-modell`.
include(CMakePackageConfigHelpers)

set(ZEICHENPULT_PAKETORT ${CMAKE_INSTALL_LIBDIR}/cmake/Zeichenpult)
set(ZEICHENPULT_PCORT ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# Named after the program, in lower case, as distributions name the folder of a package.
set(ZEICHENPULT_DOKUORT ${CMAKE_INSTALL_DATAROOTDIR}/doc/zeichenpult)

# The licence goes with every installation.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${ZEICHENPULT_DOKUORT})

# One export set per component, so that a client asking for the window-free board loads no
# target that refers to Qt or X11.
set(ziele_modell zeichenpult_modell)
set(ziele_konsole zeichenpult_konsole)
set(ziele_zeichenpult)
if(TARGET zeichenpult_programm)
  install(TARGETS zeichenpult_programm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # An installed program finds the shared libraries beside its own folder, wherever the
  # installation lies.
  if(BUILD_SHARED_LIBS AND NOT WIN32 AND NOT APPLE)
    file(RELATIVE_PATH zur_bibliothek ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(zeichenpult_programm PROPERTIES
      INSTALL_RPATH "$ORIGIN/${zur_bibliothek}")
  endif()
endif()
if(ZEICHENPULT_GUI)
  set(ziele_zeichenpult zeichenpult)
endif()
# The board's public face: the C++ headers over its C interface, and the C header.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

foreach(teil modell konsole zeichenpult)
  if(NOT ziele_${teil})
    continue()
  endif()
  install(TARGETS ${ziele_${teil}}
    EXPORT Zeichenpult_${teil}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  )
  foreach(ziel IN LISTS ziele_${teil})
    get_target_property(koepfe ${ziel} ZEICHENPULT_KOEPFE)
    if(NOT koepfe)
      continue()
    endif()
    foreach(kopf IN LISTS koepfe)
      get_filename_component(ordner ${kopf} DIRECTORY)
      install(FILES ${PROJECT_SOURCE_DIR}/${kopf} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${ordner})
    endforeach()
  endforeach()
  install(EXPORT Zeichenpult_${teil}
    NAMESPACE Zeichenpult::
    FILE Zeichenpult_${teil}.cmake
    DESTINATION ${ZEICHENPULT_PAKETORT}
  )
endforeach()

# What the package file needs to know about this build.
set(ZEICHENPULT_MIT_FENSTER ${ZEICHENPULT_GUI})
set(ZEICHENPULT_GETEILT ${BUILD_SHARED_LIBS})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZeichenpultConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZeichenpultConfig.cmake
  INSTALL_DESTINATION ${ZEICHENPULT_PAKETORT}
)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZeichenpultConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion
)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/ZeichenpultConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZeichenpultConfigVersion.cmake
  DESTINATION ${ZEICHENPULT_PAKETORT}
)

# pkg-config files find the prefix from their own place, so the installation may move.
function(zeichenpult_pfad_fuer_pc ausgabe verzeichnis)
  if(IS_ABSOLUTE "${verzeichnis}")
    set(${ausgabe} "${verzeichnis}" PARENT_SCOPE)
  else()
    set(${ausgabe} "\${prefix}/${verzeichnis}" PARENT_SCOPE)
  endif()
endfunction()
if(IS_ABSOLUTE "${ZEICHENPULT_PCORT}")
  set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH pc_zurueck "/p/${ZEICHENPULT_PCORT}" "/p")
  string(REGEX REPLACE "/$" "" pc_zurueck "${pc_zurueck}")
  set(PC_PREFIX "\${pcfiledir}/${pc_zurueck}")
endif()
zeichenpult_pfad_fuer_pc(PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
zeichenpult_pfad_fuer_pc(PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")

# Without --static pkg-config leaves out Libs.private and Requires.private, so what a static
# library needs goes into Libs and Requires.
set(PC_FENSTER_LIBS "-lzeichenpult")
# The window library holds the window-free board as well: a program links one of the two.
set(PC_FENSTER_REQUIRES "Qt6Widgets")
set(PC_FENSTER_REQUIRES_PRIVATE "")
if(NOT WIN32)
  if(BUILD_SHARED_LIBS)
    set(PC_FENSTER_REQUIRES_PRIVATE "x11 xrandr wayland-client")
  else()
    string(APPEND PC_FENSTER_REQUIRES " x11 xrandr wayland-client")
  endif()
endif()

set(pc_dateien zeichenpult-modell konsole)
if(ZEICHENPULT_GUI)
  list(APPEND pc_dateien zeichenpult)
endif()
foreach(pc IN LISTS pc_dateien)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${pc}.pc
    @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${ZEICHENPULT_PCORT})
endforeach()
