# Installs the build into a fresh prefix, builds the client in kunde/ against the installed
# package alone and runs it. Called with -D BAUORDNER, QUELLE, ARBEIT, GENERATOR, COMPILER,
# FLAGS, LINKFLAGS, BAUTYP.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT})

function(ausfuehren schritt)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${schritt} failed (${status}):\n${aus}\n${fehler}")
  endif()
  set(ausgabe "${aus}" PARENT_SCOPE)
endfunction()

ausfuehren("install" ${CMAKE_COMMAND} --install ${BAUORDNER} --prefix ${ARBEIT}/prefix)
foreach(datei bin/zeichenpult include/zeichenpult/Malflaeche.h include/zeichenpult/Zeichenpult.h
    include/konsole/Konsole.h)
  if(NOT EXISTS ${ARBEIT}/prefix/${datei})
    message(FATAL_ERROR "the installation lacks ${datei}")
  endif()
endforeach()

# The sanitizer builds need the client built with the same flags as the installed libraries.
ausfuehren("configure" ${CMAKE_COMMAND} -S ${QUELLE} -B ${ARBEIT}/kunde -G ${GENERATOR}
  -DCMAKE_PREFIX_PATH=${ARBEIT}/prefix -DCMAKE_CXX_COMPILER=${COMPILER}
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}"
  -DCMAKE_BUILD_TYPE=${BAUTYP} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
ausfuehren("build" ${CMAKE_COMMAND} --build ${ARBEIT}/kunde)
ausfuehren("run" ${ARBEIT}/kunde/kunde)

set(erwartet "Angeklickt R 10 10\nVerschoben R 10 10\nLosgelassen R 50 30\nTaste A\nAnker 50 30\n")
if(NOT ausgabe STREQUAL erwartet)
  message(FATAL_ERROR "the client printed\n${ausgabe}\ninstead of\n${erwartet}")
endif()
file(REMOVE_RECURSE ${ARBEIT})
