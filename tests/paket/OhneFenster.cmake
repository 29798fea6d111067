# Builds the board from QUELLTEXT without the window, with Qt, X11, Wayland (pkg-config),
# GoogleTest and Benchmark out of reach, installs it and builds and runs the window-free clients
# in KUNDEN/modell and KUNDEN/konsole against it. The same configuration with the window must
# fail, which shows that the hiding works.
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
file(REMOVE_RECURSE ${ARBEIT})
set(praefix ${ARBEIT}/praefix)
set(versteckt -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DQt6_DIR=/nonexistent/Qt6
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
  -DPKG_CONFIG_EXECUTABLE=/nonexistent/pkg-config
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
set(konfiguration -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}" -DCMAKE_BUILD_TYPE=${BAUTYP} -DBUILD_TESTING=OFF
  ${versteckt})

execute_process(COMMAND ${CMAKE_COMMAND} -S ${QUELLTEXT} -B ${ARBEIT}/gegenprobe ${konfiguration}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE fehler)
if(status EQUAL 0 OR NOT fehler MATCHES "X11|Qt6")
  message(FATAL_ERROR "the board configured with its window although Qt and X11 were hidden:\n"
    "${fehler}")
endif()

ausfuehren("configure" ${CMAKE_COMMAND} -S ${QUELLTEXT} -B ${ARBEIT}/bau ${konfiguration}
  -DZEICHENPULT_GUI=OFF)
# Two jobs: the other tests run beside this one.
ausfuehren("build" ${CMAKE_COMMAND} --build ${ARBEIT}/bau -j 2)
ausfuehren("install" ${CMAKE_COMMAND} --install ${ARBEIT}/bau --prefix ${praefix})
foreach(datei lib/libzeichenpult_modell.a lib/libkonsole.a include/zeichenpult/Alles.h
    include/konsole/Konsole.h lib/cmake/Zeichenpult/ZeichenpultConfig.cmake)
  if(NOT EXISTS ${praefix}/${datei})
    message(FATAL_ERROR "the window-free installation lacks ${datei}")
  endif()
endforeach()
foreach(datei bin/zeichenpult lib/libzeichenpult.a lib/pkgconfig/zeichenpult.pc)
  if(EXISTS ${praefix}/${datei})
    message(FATAL_ERROR "the window-free installation has ${datei}")
  endif()
endforeach()

foreach(kunde modell konsole)
  kunde_bauen(${KUNDEN}/${kunde} ${ARBEIT}/${kunde} ${praefix} ON)
  kunde_pruefen(${ARBEIT}/${kunde}/kunde ${KUNDEN}/${kunde})
endforeach()

# The whole board, asked for without COMPONENTS, is not there: the configuration fails at
# find_package and says what the installation lacks and what to ask for.
kunde_konfigurieren(${KUNDEN}/ohne_teile ${ARBEIT}/ohne_teile ${praefix} ON status)
if(status EQUAL 0 OR NOT status_text MATCHES "has no window" OR
   NOT status_text MATCHES "COMPONENTS modell konsole" OR NOT status_text MATCHES "find_package")
  message(FATAL_ERROR "find_package(Zeichenpult) without COMPONENTS did not fail as it should:\n"
    "${status_text}")
endif()
file(REMOVE_RECURSE ${ARBEIT})
