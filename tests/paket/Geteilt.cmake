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

# The board's libraries export their C interface and nothing else: no C++ name, none of the
# standard library's templates that the inside instantiates.
find_program(NM nm REQUIRED)
foreach(bibliothek zeichenpult_modell zeichenpult)
  ausfuehren("nm" ${NM} -D --defined-only ${praefix}/lib/lib${bibliothek}.so.${VERSION})
  string(REGEX MATCHALL "[^\n]+" zeilen "${ausgabe}")
  set(fremde)
  set(eigene 0)
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES " zp_[a-z_]+$")
      math(EXPR eigene "${eigene} + 1")
    else()
      list(APPEND fremde "${zeile}")
    endif()
  endforeach()
  if(fremde OR eigene LESS 40)
    string(JOIN "\n" fremde ${fremde})
    message(FATAL_ERROR "lib${bibliothek} exports ${eigene} functions of the C interface and "
      "besides them:\n${fremde}")
  endif()
endforeach()

# A program built by clang with libc++ works with the board built by g++ with libstdc++: no type
# of either standard library crosses between them.
find_program(CLANGXX clang++ REQUIRED)
set(libcxx_kunde ${ARBEIT}/fremd/kunde)
file(MAKE_DIRECTORY ${ARBEIT}/fremd)
ausfuehren("building the libc++ client" ${CLANGXX} -std=c++20 -stdlib=libc++ -Wall -Wextra
  -Werror -I${praefix}/include ${KUNDEN}/fremd/Kunde.cpp -L${praefix}/lib -lzeichenpult
  -Wl,-rpath,${praefix}/lib -o ${libcxx_kunde})
ausfuehren("readelf" ${READELF} -d ${libcxx_kunde})
if(NOT ausgabe MATCHES "NEEDED[^\n]*\\[libc\\+\\+\\.so" OR
   NOT ausgabe MATCHES "NEEDED[^\n]*\\[libzeichenpult\\.so")
  message(FATAL_ERROR "the client is not built with libc++ against the shared board:\n${ausgabe}")
endif()
kunde_pruefen(${libcxx_kunde} ${KUNDEN}/fremd)
# Without a display its window does not open; the board says so and ends it with status 1.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=XDG_SESSION_TYPE --unset=QT_QPA_PLATFORM ${libcxx_kunde} fenster
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE fehler INPUT_FILE /dev/null)
if(NOT status EQUAL 1 OR NOT fehler MATCHES "Zeichenpult braucht")
  message(FATAL_ERROR "the libc++ client's window did not start as it should (${status}):\n${fehler}")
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
