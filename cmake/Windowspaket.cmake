# The Windows download, zeichenpult-windows.zip in the build folder: both programs with what the
# licences of their parts ask to go with them (licence texts, notices, the sources and how to
# build again). Made on every build, from the Qt the build links and the sources as they are.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Git REQUIRED)
# Qt6_DIR is <prefix>/lib/cmake/Qt6.
get_filename_component(zeichenpult_qt_praefix "${Qt6_DIR}/../../.." ABSOLUTE)

set(zeichenpult_windowspaket ${CMAKE_BINARY_DIR}/zeichenpult-windows)
add_custom_target(zeichenpult_windows_paket ALL
  COMMAND ${CMAKE_COMMAND}
    -DQUELLE=${PROJECT_SOURCE_DIR}
    -DZIEL=${zeichenpult_windowspaket}
    -DQT=${zeichenpult_qt_praefix}
    "-DPROGRAMME=$<TARGET_FILE:zeichenpult_programm>;$<TARGET_FILE:zeichenpult_beispiel>"
    -DVERSION=${PROJECT_VERSION}
    -DPYTHON=${Python3_EXECUTABLE}
    -DGIT=${GIT_EXECUTABLE}
    -P ${CMAKE_CURRENT_LIST_DIR}/WindowspaketPacken.cmake
  DEPENDS zeichenpult_programm zeichenpult_beispiel
  BYPRODUCTS ${zeichenpult_windowspaket}.zip
  COMMENT "Packing the Windows download ${zeichenpult_windowspaket}.zip"
  VERBATIM)
