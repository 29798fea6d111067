# Shared steps of the package tests, for scripts run with cmake -P. The callers pass GENERATOR,
# COMPILER, FLAGS, LINKFLAGS and BAUTYP: the clients are built as this build is.

# ausfuehren(<step> <command...>) runs the command and fails the test with its output when it
# fails; its standard output is left in `ausgabe`.
function(ausfuehren schritt)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${schritt} failed (${status}):\n${aus}\n${fehler}")
  endif()
  set(ausgabe "${aus}" PARENT_SCOPE)
endfunction()

# What a machine without the development files of Qt and X11 lets a client's configuration find.
set(ohne_qt_optionen
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DQt6_DIR=/nonexistent/Qt6
  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON)

# kunde_konfigurieren(<client folder> <build folder> <prefix> <without Qt> <status variable>)
# configures a client against the package in <prefix> alone; the status and the configuration's
# output go to <status variable> and <status variable>_text.
function(kunde_konfigurieren quelle bau praefix ohne_qt ergebnis)
  set(optionen)
  if(ohne_qt)
    set(optionen ${ohne_qt_optionen})
  endif()
  file(REMOVE_RECURSE ${bau})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${quelle} -B ${bau} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${praefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
      -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}" -DCMAKE_BUILD_TYPE=${BAUTYP} ${optionen}
    RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  set(${ergebnis} ${status} PARENT_SCOPE)
  set(${ergebnis}_text "${aus}\n${fehler}" PARENT_SCOPE)
endfunction()

# kunde_bauen(<client folder> <build folder> <prefix> <without Qt>) configures and builds it.
function(kunde_bauen quelle bau praefix ohne_qt)
  kunde_konfigurieren(${quelle} ${bau} ${praefix} "${ohne_qt}" status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the client ${quelle} failed:\n${status_text}")
  endif()
  ausfuehren("building the client ${quelle}" ${CMAKE_COMMAND} --build ${bau})
endfunction()

# kunde_pruefen(<program> <client folder>) runs the program with the folder's eingabe.txt, if
# any, as its standard input and compares what it prints with the folder's erwartet.txt.
function(kunde_pruefen programm quelle)
  set(eingabe)
  if(EXISTS ${quelle}/eingabe.txt)
    set(eingabe INPUT_FILE ${quelle}/eingabe.txt)
  endif()
  execute_process(COMMAND ${programm} ${eingabe}
    RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${programm} failed (${status}):\n${aus}\n${fehler}")
  endif()
  file(READ ${quelle}/erwartet.txt erwartet)
  if(NOT aus STREQUAL erwartet)
    message(FATAL_ERROR "${programm} printed\n${aus}\ninstead of\n${erwartet}")
  endif()
endfunction()
