# Builds the clients with the compiler and pkg-config alone, against the installation in PRAEFIX,
# and runs them: the window-free board and the console reader, then the window.
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT})
if(NOT PKG_CONFIG)
  message(FATAL_ERROR "pkg-config is missing (scripts/install-deps installs it)")
endif()
set(ENV{PKG_CONFIG_PATH} "${PRAEFIX}/lib/pkgconfig")
# pkg-config sets no run path: shared libraries in a private prefix are found through this.
set(ENV{LD_LIBRARY_PATH} "${PRAEFIX}/lib:$ENV{LD_LIBRARY_PATH}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
separate_arguments(linkflags UNIX_COMMAND "${LINKFLAGS}")

function(pc_kunde name paket)
  ausfuehren("pkg-config ${paket}" ${PKG_CONFIG} --cflags --libs ${paket})
  string(STRIP "${ausgabe}" pc)
  if(NOT paket STREQUAL "zeichenpult" AND pc MATCHES "Qt6|X11|-lX")
    message(FATAL_ERROR "${paket} needs no Qt and no X11, but pkg-config gives: ${pc}")
  endif()
  separate_arguments(pc UNIX_COMMAND "${pc}")
  ausfuehren("compiling ${name} with pkg-config ${paket}" ${COMPILER} -std=c++20 ${flags}
    ${QUELLEN}/${name}/Kunde.cpp ${pc} ${linkflags} -o ${ARBEIT}/${name})
  kunde_pruefen(${ARBEIT}/${name} ${QUELLEN}/${name})
endfunction()

pc_kunde(modell zeichenpult-modell)
pc_kunde(konsole konsole)
pc_kunde(fenster zeichenpult)
file(REMOVE_RECURSE ${ARBEIT})
