# The board's libraries: how each is made, and its public headers.

# zeichenpult_bibliothek(<target> <export name> <source...>) adds a library of the board, with the
# alias Zeichenpult::<export name>, under which the installed package knows it as well. It
# carries C++20 as a usage requirement, is position-independent (the shared window library may
# take it in) and has versioned names when it is shared: the interface may change with each
# minor version before 1.0.
function(zeichenpult_bibliothek ziel name)
  add_library(${ziel} ${ARGN})
  add_library(Zeichenpult::${name} ALIAS ${ziel})
  target_compile_features(${ziel} PUBLIC cxx_std_20)
  set_target_properties(${ziel} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endfunction()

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
