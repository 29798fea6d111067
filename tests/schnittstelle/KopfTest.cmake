# Installs the build into a fresh prefix and checks its include folder: it holds exactly the
# headers in KOEPFE (a comma-separated list), each compiles on its own with no include path but
# the prefix's (so without Qt), and none names a wide integer type or includes a Qt header.
# Called with -D BAUORDNER, ARBEIT, COMPILER, KOEPFE.
file(REMOVE_RECURSE ${ARBEIT})
file(MAKE_DIRECTORY ${ARBEIT})
set(prefix ${ARBEIT}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BAUORDNER} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status}):\n${fehler}")
endif()

string(REPLACE "," ";" erwartet "${KOEPFE}")
list(SORT erwartet)
file(GLOB_RECURSE gefunden RELATIVE ${prefix}/include LIST_DIRECTORIES false ${prefix}/include/*)
list(SORT gefunden)
if(NOT gefunden STREQUAL erwartet)
  set(zuviel ${gefunden})
  list(REMOVE_ITEM zuviel ${erwartet})
  set(fehlt ${erwartet})
  list(REMOVE_ITEM fehlt ${gefunden})
  message(FATAL_ERROR "the installed include folder differs from the public set:\n"
    "  not public: ${zuviel}\n  missing: ${fehlt}")
endif()

set(fehler_liste "")
foreach(kopf ${erwartet})
  file(READ ${prefix}/include/${kopf} text)
  if(text MATCHES "__int128|Int128")
    list(APPEND fehler_liste "${kopf} names a wide integer type")
  endif()
  if(text MATCHES "#[ \t]*include[ \t]*<Q")
    list(APPEND fehler_liste "${kopf} includes a Qt header")
  endif()
  # The header alone in a translation unit, included twice to catch a missing guard.
  set(einheit ${ARBEIT}/allein.cpp)
  file(WRITE ${einheit} "#include <${kopf}>\n#include <${kopf}>\nint main() { return 0; }\n")
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only
      -I${prefix}/include ${einheit}
    RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
  if(NOT status EQUAL 0)
    list(APPEND fehler_liste "${kopf} does not compile on its own:\n${aus}${fehler}")
  endif()
endforeach()
if(fehler_liste)
  string(JOIN "\n" text ${fehler_liste})
  message(FATAL_ERROR "${text}")
endif()
file(REMOVE_RECURSE ${ARBEIT})
