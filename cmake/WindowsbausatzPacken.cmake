# Packs the learner's kit for Windows (see Windowspaket.cmake), after the download of the
# programs, whose licences and sources it shares. Run with cmake -P and
#   QUELLE     the project's source folder
#   PAKET      the programs' download folder, packed already
#   ZIEL       the folder to fill; the zip is written beside it as ZIEL.zip
#   DLL, IMPLIB, VSLIB  the board's DLL and its import libraries for MinGW and Visual Studio
#   VERSIONSDATEI       the CMake package's version file
#   VERSION, PYTHON
foreach(wert QUELLE PAKET ZIEL DLL IMPLIB VSLIB VERSIONSDATEI VERSION PYTHON)
  if(NOT ${wert})
    message(FATAL_ERROR "WindowsbausatzPacken.cmake needs ${wert}")
  endif()
endforeach()

file(REMOVE_RECURSE ${ZIEL} ${ZIEL}.zip)
# Without the download (a Qt of one's own has no notices) there is no kit either.
if(NOT EXISTS ${PAKET}/lizenzen)
  return()
endif()
set(bausatz ${QUELLE}/cmake/bausatz)
file(MAKE_DIRECTORY ${ZIEL}/bin ${ZIEL}/lib/cmake/Zeichenpult ${ZIEL}/beispiele)
file(COPY ${QUELLE}/include DESTINATION ${ZIEL})
file(COPY ${DLL} DESTINATION ${ZIEL}/bin)
file(COPY ${IMPLIB} ${VSLIB} DESTINATION ${ZIEL}/lib)
file(COPY ${bausatz}/ZeichenpultConfig.cmake ${VERSIONSDATEI}
  DESTINATION ${ZIEL}/lib/cmake/Zeichenpult)
file(COPY ${QUELLE}/examples/erstes.c ${QUELLE}/examples/ball.cpp ${QUELLE}/examples/klicks.cpp
  ${QUELLE}/examples/spiel.cpp ${bausatz}/beispiele/CMakeLists.txt DESTINATION ${ZIEL}/beispiele)
execute_process(COMMAND ${PYTHON} ${QUELLE}/scripts/readme-programme ${QUELLE}/README.md
    ${ZIEL}/beispiele erstes.cpp tasten.cpp rollen.cpp
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's programs could not be taken out")
endif()
configure_file(${bausatz}/LIESMICH.txt ${ZIEL}/LIESMICH.txt @ONLY)
# What the licences of the DLL's parts ask to go with it: the same as with the programs.
file(COPY ${PAKET}/lizenzen ${PAKET}/quelltext DESTINATION ${ZIEL})
file(COPY ${PAKET}/LICENSE.txt ${PAKET}/QUELLTEXT.txt DESTINATION ${ZIEL})

get_filename_component(oben ${ZIEL} DIRECTORY)
get_filename_component(name ${ZIEL} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip ${name}
  WORKING_DIRECTORY ${oben} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packing ${ZIEL}.zip failed")
endif()
