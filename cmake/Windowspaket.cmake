# The Windows download, zeichenpult-windows.zip in the build folder: both programs with what the
# licences of their parts ask to go with them (licence texts, notices, the sources and how to
# build again). Made on every build, from the Qt the build links and the sources as they are.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Git REQUIRED)
# Qt6_DIR is <prefix>/lib/cmake/Qt6.
get_filename_component(zeichenpult_qt_praefix "${Qt6_DIR}/../../.." ABSOLUTE)

# The linker's map of each program says which archive members went into it: the packer writes
# the notices of what is there, and the package test finds every component from it.
set(zeichenpult_karten ${CMAKE_BINARY_DIR}/karten)
# Each map is named after its program: zeichenpult.exe.map.
foreach(programm zeichenpult_programm zeichenpult_beispiel)
  get_target_property(name ${programm} OUTPUT_NAME)
  set(karte ${zeichenpult_karten}/${name}${CMAKE_EXECUTABLE_SUFFIX}.map)
  target_link_options(${programm} PRIVATE "-Wl,-Map=${karte}")
  list(APPEND zeichenpult_karten_dateien ${karte})
endforeach()
# The learner's kit carries the DLL, whose map zeichenpult/CMakeLists.txt has the linker write.
list(APPEND zeichenpult_karten_dateien ${ZEICHENPULT_DLL_KARTE})
file(MAKE_DIRECTORY ${zeichenpult_karten})

# libstdc++ holds code of others whose notices only GCC's source carries: Debian's
# gcc-<major>-source package, of the version the cross compiler was built from.
string(REGEX MATCH "^[0-9]+" zeichenpult_gcc_haupt "${CMAKE_CXX_COMPILER_VERSION}")
file(GLOB zeichenpult_gcc_archiv /usr/src/gcc-${zeichenpult_gcc_haupt}/gcc-*.tar.xz)
if(NOT zeichenpult_gcc_archiv)
  message(FATAL_ERROR "The Windows download needs GCC's source for the notices of libstdc++: "
    "install gcc-${zeichenpult_gcc_haupt}-source (scripts/install-deps test does)")
endif()
list(GET zeichenpult_gcc_archiv 0 zeichenpult_gcc_archiv)

set(zeichenpult_windowspaket ${CMAKE_BINARY_DIR}/zeichenpult-windows)
# The learner's kit, zeichenpult-windows-sdk.zip: the board as a DLL for programs of one's own,
# with headers, import libraries, a CMake package, examples and the same licences.
set(zeichenpult_bausatz ${CMAKE_BINARY_DIR}/zeichenpult-windows-sdk)
include(CMakePackageConfigHelpers)
set(zeichenpult_bausatz_version ${CMAKE_BINARY_DIR}/bausatz/ZeichenpultConfigVersion.cmake)
write_basic_package_version_file(${zeichenpult_bausatz_version} VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
add_custom_target(zeichenpult_windows_paket ALL
  COMMAND ${CMAKE_COMMAND}
    -DQUELLE=${PROJECT_SOURCE_DIR}
    -DZIEL=${zeichenpult_windowspaket}
    -DQT=${zeichenpult_qt_praefix}
    "-DPROGRAMME=$<TARGET_FILE:zeichenpult_programm>;$<TARGET_FILE:zeichenpult_beispiel>"
    -DVERSION=${PROJECT_VERSION}
    "-DKARTEN=${zeichenpult_karten_dateien}"
    -DGCC_ARCHIV=${zeichenpult_gcc_archiv}
    -DGCC_ZWISCHEN=${CMAKE_BINARY_DIR}/gcc-quelle
    -DPYTHON=${Python3_EXECUTABLE}
    -DGIT=${GIT_EXECUTABLE}
    -P ${CMAKE_CURRENT_LIST_DIR}/WindowspaketPacken.cmake
  COMMAND ${CMAKE_COMMAND}
    -DQUELLE=${PROJECT_SOURCE_DIR}
    -DPAKET=${zeichenpult_windowspaket}
    -DZIEL=${zeichenpult_bausatz}
    -DDLL=$<TARGET_FILE:zeichenpult_dll>
    -DIMPLIB=$<TARGET_LINKER_FILE:zeichenpult_dll>
    -DVSLIB=${ZEICHENPULT_VS_LIB}
    -DVERSIONSDATEI=${zeichenpult_bausatz_version}
    -DVERSION=${PROJECT_VERSION}
    -DPYTHON=${Python3_EXECUTABLE}
    -P ${CMAKE_CURRENT_LIST_DIR}/WindowsbausatzPacken.cmake
  DEPENDS zeichenpult_programm zeichenpult_beispiel zeichenpult_dll zeichenpult_vs_lib
  BYPRODUCTS ${zeichenpult_windowspaket}.zip ${zeichenpult_bausatz}.zip
  COMMENT "Packing the Windows download ${zeichenpult_windowspaket}.zip and the kit"
  VERBATIM)
