# Builds the project in GAST, which takes the board from QUELLTEXT in as a subfolder, runs its
# program and installs it: the board's program and example are not built, its tests are not
# looked for (GoogleTest and Benchmark are out of reach), and its install rules add nothing.
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
file(REMOVE_RECURSE ${ARBEIT})
set(bau ${ARBEIT}/bau)

ausfuehren("configure" ${CMAKE_COMMAND} -S ${GAST} -B ${bau} -G ${GENERATOR}
  -DZEICHENPULT_QUELLE=${QUELLTEXT} -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKFLAGS}" -DCMAKE_BUILD_TYPE=${BAUTYP}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
# Two jobs: the other tests run beside this one.
ausfuehren("build" ${CMAKE_COMMAND} --build ${bau} -j 2)

foreach(ungebeten zeichenpult/dialog/zeichenpult zeichenpult/examples/zeichenpult-beispiel)
  if(EXISTS ${bau}/${ungebeten})
    message(FATAL_ERROR "the guest's build made ${ungebeten}, which it did not ask for")
  endif()
endforeach()
kunde_pruefen(${bau}/dialog ${GAST})

set(praefix ${ARBEIT}/praefix)
ausfuehren("install" ${CMAKE_COMMAND} --install ${bau} --prefix ${praefix})
file(GLOB_RECURSE installiert RELATIVE ${praefix} ${praefix}/*)
if(NOT installiert STREQUAL "bin/dialog")
  message(FATAL_ERROR "the guest's installation holds more than its program: ${installiert}")
endif()
file(REMOVE_RECURSE ${ARBEIT})
