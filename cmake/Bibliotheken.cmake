# The public headers of a library. Clients include them as <zeichenpult/Name.h> or
# <konsole/Name.h>, from a folder that holds them alone, so that no private header beside them in
# the source tree is reachable from outside the library.
set(ZEICHENPULT_KOPFORDNER ${PROJECT_BINARY_DIR}/oeffentlich)

# zeichenpult_oeffentliche_koepfe(<target> <header...>) makes the headers, each named by its path
# from the repository's top folder (zeichenpult/Malflaeche.h), the target's public face. In the
# build each is reached through a forwarding header in the public folder; the installation holds
# the headers themselves (cmake/Paket.cmake installs the target's ZEICHENPULT_KOEPFE).
function(zeichenpult_oeffentliche_koepfe ziel)
  foreach(kopf IN LISTS ARGN)
    set(quelle ${PROJECT_SOURCE_DIR}/${kopf})
    if(NOT EXISTS ${quelle})
      message(FATAL_ERROR "${kopf} does not exist")
    endif()
    # Written only when it changes, so that no build starts over for nothing.
    file(CONFIGURE OUTPUT ${ZEICHENPULT_KOPFORDNER}/${kopf}
      CONTENT "#pragma once\n#include \"${quelle}\"\n")
    target_sources(${ziel} PRIVATE ${quelle})
  endforeach()
  set_property(TARGET ${ziel} APPEND PROPERTY ZEICHENPULT_KOEPFE ${ARGN})
  target_include_directories(${ziel} PUBLIC
    $<BUILD_INTERFACE:${ZEICHENPULT_KOPFORDNER}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()
