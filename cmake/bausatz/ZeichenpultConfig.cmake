# The board for a program of one's own on Windows, from the learner's kit: the target
# Zeichenpult::zeichenpult (also as Zeichenpult::zeichenpult_modell) with the headers in
# include/, the DLL bin/zeichenpult.dll and its import library, lib/libzeichenpult.dll.a for
# MinGW and clang, lib/zeichenpult.lib for Visual Studio. The DLL has to lie beside the program
# (or on PATH) when it runs.
get_filename_component(_zeichenpult_wurzel "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT WIN32)
  set(Zeichenpult_FOUND FALSE)
  set(Zeichenpult_NOT_FOUND_MESSAGE "this kit is the board for Windows; on Linux build and "
    "install the board from its sources")
  return()
endif()

if(NOT TARGET Zeichenpult::zeichenpult)
  if(MSVC)
    set(_zeichenpult_implib "${_zeichenpult_wurzel}/lib/zeichenpult.lib")
  else()
    set(_zeichenpult_implib "${_zeichenpult_wurzel}/lib/libzeichenpult.dll.a")
  endif()
  add_library(Zeichenpult::zeichenpult SHARED IMPORTED)
  set_target_properties(Zeichenpult::zeichenpult PROPERTIES
    IMPORTED_LOCATION "${_zeichenpult_wurzel}/bin/zeichenpult.dll"
    IMPORTED_IMPLIB "${_zeichenpult_implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${_zeichenpult_wurzel}/include")
  add_library(Zeichenpult::zeichenpult_modell ALIAS Zeichenpult::zeichenpult)
endif()

set(Zeichenpult_zeichenpult_FOUND TRUE)
set(Zeichenpult_modell_FOUND TRUE)
foreach(_zeichenpult_teil IN LISTS Zeichenpult_FIND_COMPONENTS)
  if(NOT _zeichenpult_teil MATCHES "^(zeichenpult|modell)$")
    set(Zeichenpult_${_zeichenpult_teil}_FOUND FALSE)
    if(Zeichenpult_FIND_REQUIRED_${_zeichenpult_teil})
      set(Zeichenpult_FOUND FALSE)
      set(Zeichenpult_NOT_FOUND_MESSAGE
        "the kit has no component ${_zeichenpult_teil} (it has zeichenpult and modell)")
    endif()
  endif()
endforeach()
