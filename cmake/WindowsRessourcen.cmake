# Windows resources of the programs: the icon (drawn as text in windows/Symbol.txt), an
# application manifest and the version information from the project's version.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
enable_language(RC)

set(zeichenpult_ressourcen ${CMAKE_CURRENT_LIST_DIR}/windows)
set(zeichenpult_ressourcen_bau ${CMAKE_BINARY_DIR}/windows-ressourcen)
file(MAKE_DIRECTORY ${zeichenpult_ressourcen_bau})

# The icon is made while configuring; a change of the picture or its script configures again.
set(SYMBOL ${zeichenpult_ressourcen_bau}/zeichenpult.ico)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/symbol-ico
    ${zeichenpult_ressourcen}/Symbol.txt ${SYMBOL}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the icon could not be made from windows/Symbol.txt")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${zeichenpult_ressourcen}/Symbol.txt ${PROJECT_SOURCE_DIR}/scripts/symbol-ico)
file(SHA256 ${SYMBOL} SYMBOL_PRUEFSUMME)

# The copyright line of the licence, so that both say the same.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

set(VERSION ${PROJECT_VERSION})
set(VERSION_KOMMA
  "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(VERSION_PUNKT
  "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

# zeichenpult_windows_ressourcen(TARGET NAME BESCHREIBUNG): the resources of one program.
function(zeichenpult_windows_ressourcen ziel NAME BESCHREIBUNG)
  set(MANIFEST ${zeichenpult_ressourcen_bau}/${NAME}.manifest)
  configure_file(${zeichenpult_ressourcen}/Programm.manifest.in ${MANIFEST} @ONLY)
  set(rc ${zeichenpult_ressourcen_bau}/${NAME}.rc)
  configure_file(${zeichenpult_ressourcen}/Programm.rc.in ${rc} @ONLY)
  target_sources(${ziel} PRIVATE ${rc})
endfunction()

zeichenpult_windows_ressourcen(zeichenpult_programm zeichenpult "Zeichenpult")
zeichenpult_windows_ressourcen(zeichenpult_beispiel zeichenpult-beispiel
  "Zeichenpult, Beispielprogramm")
