# Builds the project from QUELLTEXT with shared libraries and BUILD_TESTING off, with GoogleTest
# and Benchmark out of reach, installs it, checks the libraries' versioned names and builds and
# runs the clients in KUNDEN/modell (without Qt) and KUNDEN/fenster against it.
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
file(REMOVE_RECURSE ${ARBEIT})
set(praefix ${ARBEIT}/praefix)

ausfuehren("configure" ${CMAKE_COMMAND} -S ${QUELLTEXT} -B ${ARBEIT}/bau -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${LINKFLAGS}"
  -DCMAKE_BUILD_TYPE=${BAUTYP} -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
# Two jobs: the other tests run beside this one.
ausfuehren("build" ${CMAKE_COMMAND} --build ${ARBEIT}/bau -j 2)
ausfuehren("install" ${CMAKE_COMMAND} --install ${ARBEIT}/bau --prefix ${praefix})

find_program(READELF readelf REQUIRED)
foreach(bibliothek zeichenpult_modell konsole zeichenpult)
  foreach(name lib${bibliothek}.so lib${bibliothek}.so.${SOVERSION} lib${bibliothek}.so.${VERSION})
    if(NOT EXISTS ${praefix}/lib/${name})
      message(FATAL_ERROR "the shared installation lacks lib/${name}")
    endif()
  endforeach()
  ausfuehren("readelf" ${READELF} -d ${praefix}/lib/lib${bibliothek}.so.${VERSION})
  if(NOT ausgabe MATCHES "SONAME[^\n]*\\[lib${bibliothek}\\.so\\.${SOVERSION}\\]")
    message(FATAL_ERROR "lib${bibliothek} lacks the soname lib${bibliothek}.so.${SOVERSION}:\n${ausgabe}")
  endif()
endforeach()
# The installed program finds the shared libraries through its run path, wherever the prefix
# lies: without a display it starts, says so and ends with status 1.
ausfuehren("readelf" ${READELF} -d ${praefix}/bin/zeichenpult)
if(NOT ausgabe MATCHES "RUNPATH[^\n]*\\[\\$ORIGIN/\\.\\./lib\\]")
  message(FATAL_ERROR "the installed program has no run path $ORIGIN/../lib:\n${ausgabe}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=DISPLAY
    --unset=WAYLAND_DISPLAY --unset=XDG_SESSION_TYPE --unset=QT_QPA_PLATFORM
    ${praefix}/bin/zeichenpult
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE fehler INPUT_FILE /dev/null)
if(NOT status EQUAL 1 OR NOT fehler MATCHES "Zeichenpult braucht")
  message(FATAL_ERROR "the installed program did not start (${status}):\n${fehler}")
endif()

# The display-scale layer is inside the shared window library.
if(EXISTS ${praefix}/lib/libzeichenpult_anzeige.a)
  message(FATAL_ERROR "a shared installation needs no libzeichenpult_anzeige.a")
endif()

kunde_bauen(${KUNDEN}/modell ${ARBEIT}/modell ${praefix} ON)
ausfuehren("readelf" ${READELF} -d ${ARBEIT}/modell/kunde)
if(NOT ausgabe MATCHES "NEEDED[^\n]*\\[libzeichenpult_modell\\.so\\.${SOVERSION}\\]")
  message(FATAL_ERROR "the client does not use the shared board:\n${ausgabe}")
endif()
kunde_pruefen(${ARBEIT}/modell/kunde ${KUNDEN}/modell)

kunde_bauen(${KUNDEN}/fenster ${ARBEIT}/fenster ${praefix} OFF)
kunde_pruefen(${ARBEIT}/fenster/kunde ${KUNDEN}/fenster)
file(REMOVE_RECURSE ${ARBEIT})
