# Installation: the program, the board's libraries with their headers, and a CMake package, so
# that another project builds against the board with
#   find_package(Zeichenpult REQUIRED)
#   target_link_libraries(app PRIVATE Zeichenpult::zeichenpult)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZEICHENPULT_PAKETORT ${CMAKE_INSTALL_LIBDIR}/cmake/Zeichenpult)

install(TARGETS zeichenpult_programm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# zeichenpult: start-up and window on Qt Widgets; zeichenpult_modell: the toolkit-free board;
# zeichenpult_anzeige: the display-scale layer, linked into the window side; konsole: the
# console reader.
install(TARGETS zeichenpult zeichenpult_modell zeichenpult_anzeige konsole
  EXPORT ZeichenpultZiele
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  # Only the public headers, under include/zeichenpult and include/konsole.
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
)

install(EXPORT ZeichenpultZiele
  NAMESPACE Zeichenpult::
  FILE ZeichenpultTargets.cmake
  DESTINATION ${ZEICHENPULT_PAKETORT}
)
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
