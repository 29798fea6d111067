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

# The board's inside names its own headers by layer ("modell/Kreis.h"); of the public face it
# reaches only the C interface's header, which it implements, through a folder of its own.
set(ZEICHENPULT_INNEN_KOPFORDNER ${PROJECT_BINARY_DIR}/innen)
file(CONFIGURE OUTPUT ${ZEICHENPULT_INNEN_KOPFORDNER}/zeichenpult/c/zeichenpult.h
  CONTENT "#pragma once\n#include \"${PROJECT_SOURCE_DIR}/include/zeichenpult/c/zeichenpult.h\"\n")

# zeichenpult_inneres(<target>): an object library of the inside. Position-independent, since the
# shared libraries take it in, with hidden visibility, so that they export the C interface alone.
function(zeichenpult_inneres ziel)
  target_compile_features(${ziel} PUBLIC cxx_std_20)
  set_target_properties(${ziel} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    target_compile_definitions(${ziel} PUBLIC ZEICHENPULT_STATISCH)
  endif()
endfunction()

# zeichenpult_oeffentlich(<target>): a library of the board as the user links it, with the public
# face in include/ (C++ headers over the C interface, and the C header).
function(zeichenpult_oeffentlich ziel)
  get_target_property(art ${ziel} TYPE)
  set(sicht PUBLIC)
  if(art STREQUAL "INTERFACE_LIBRARY")
    set(sicht INTERFACE)
  endif()
  target_include_directories(${ziel} ${sicht}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(WIN32 AND NOT BUILD_SHARED_LIBS)
    target_compile_definitions(${ziel} ${sicht} ZEICHENPULT_STATISCH)
  endif()
  get_target_property(art ${ziel} TYPE)
  if(art STREQUAL "SHARED_LIBRARY" AND NOT WIN32 AND NOT APPLE)
    set(liste ${PROJECT_SOURCE_DIR}/cmake/Ausfuhr.map)
    # The C++ runtime linked in and kept local as well: the runtime's functions for exceptions
    # are looked up process-wide, and a program built with another runtime (clang's libc++)
    # would otherwise lend the board its own, which does not fit the board's code.
    target_link_options(${ziel} PRIVATE "LINKER:--version-script=${liste}" -static-libstdc++
      -static-libgcc)
    set_property(TARGET ${ziel} APPEND PROPERTY LINK_DEPENDS ${liste})
  endif()
endfunction()
