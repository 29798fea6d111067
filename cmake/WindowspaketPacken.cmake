# Packs the Windows download (see Windowspaket.cmake). Run with cmake -P and
#   QUELLE     the project's source folder
#   ZIEL       the folder to fill; the zip is written beside it as ZIEL.zip
#   QT         the prefix of the Qt the programs link, as scripts/qt-windows made it
#   PROGRAMME  the programs
#   VERSION    the project's version
#   KARTEN     the linker's maps of the programs
#   GCC_ARCHIV, GCC_ZWISCHEN  GCC's source archive, and a folder for what is taken out of it
#   PYTHON, GIT  the tools
foreach(wert QUELLE ZIEL QT PROGRAMME VERSION KARTEN GCC_ARCHIV GCC_ZWISCHEN PYTHON GIT)
  if(NOT ${wert})
    message(FATAL_ERROR "WindowspaketPacken.cmake needs ${wert}")
  endif()
endforeach()

file(REMOVE_RECURSE ${ZIEL} ${ZIEL}.zip)

# A Qt of one's own (to link the programs with a changed Qt) lacks the notices that
# scripts/qt-windows keeps beside its Qt: the programs are built, but no download is packed.
set(qt_lizenzen ${QT}/zeichenpult-lizenzen)
if(NOT EXISTS ${qt_lizenzen}/Qt.txt)
  message(WARNING "${QT} has no licence notices (scripts/qt-windows makes them), so no "
    "download is packed; the programs are built all the same")
  return()
endif()
file(MAKE_DIRECTORY ${ZIEL}/lizenzen ${ZIEL}/quelltext)
file(COPY ${PROGRAMME} DESTINATION ${ZIEL})
file(COPY_FILE ${QUELLE}/LICENSE ${ZIEL}/LICENSE.txt)

# Qt: its notice, the licence texts and Debian's description of its source; the notices of the
# code bundled in it, for the parts that this Qt compiled.
file(GLOB dsc RELATIVE ${qt_lizenzen} ${qt_lizenzen}/*.dsc)
file(COPY ${qt_lizenzen}/Qt.txt ${qt_lizenzen}/LGPL-3.0.txt ${qt_lizenzen}/GPL-3.0.txt
  ${qt_lizenzen}/${dsc} DESTINATION ${ZIEL}/lizenzen)
execute_process(COMMAND ${PYTHON} ${QUELLE}/scripts/qt-hinweise schreiben ${qt_lizenzen}
    ${ZIEL}/lizenzen/Drittkomponenten.txt
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the notices of Qt's bundled code could not be written")
endif()

# The MinGW-w64 runtime and the GCC runtime libraries that -static links in, with the notices
# of Debian's packages they come from.
function(paketversion paket ausgabe)
  execute_process(COMMAND dpkg-query -W -f=\${source:Version} ${paket}
    OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "the package ${paket} is not installed")
  endif()
  set(${ausgabe} ${version} PARENT_SCOPE)
endfunction()
paketversion(mingw-w64-x86-64-dev MINGW_VERSION)
paketversion(gcc-mingw-w64-x86-64-posix-runtime GCC_VERSION)
file(READ /usr/share/doc/mingw-w64-x86-64-dev/copyright mingw_hinweis)
file(WRITE ${ZIEL}/lizenzen/MinGW-w64.txt
  "The programs contain the MinGW-w64 runtime (start-up code, parts of the C library and\n"
  "winpthreads) of Debian's package mingw-w64-x86-64-dev, from the source package mingw-w64\n"
  "${MINGW_VERSION}. Its copyright notices and licences, as Debian lists them:\n\n"
  "${mingw_hinweis}")
file(READ /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright gcc_hinweis)
file(WRITE ${ZIEL}/lizenzen/GCC.txt
  "The programs contain the GCC runtime libraries libgcc and libstdc++ of Debian's package\n"
  "gcc-mingw-w64-x86-64-posix-runtime (source package gcc-mingw-w64 ${GCC_VERSION}), under\n"
  "the GNU General Public License 3 with the GCC Runtime Library Exception, which allows\n"
  "programs compiled with GCC to be distributed under terms of their choice. Their notices,\n"
  "as Debian lists them:\n\n"
  "${gcc_hinweis}")
# The code of others inside libstdc++ that the maps show the programs link.
execute_process(COMMAND ${PYTHON} ${QUELLE}/scripts/gcc-hinweise ${GCC_ARCHIV} ${GCC_ZWISCHEN}
    ${ZIEL}/lizenzen/libstdc++-Fremdcode.txt ${KARTEN}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the notices of the code of others in libstdc++ could not be written")
endif()

# The project's sources as the programs were built from them: in a git checkout the working
# tree's tracked files (uncommitted changes included), else every file but the build folders.
set(ARCHIV zeichenpult-${VERSION}-quelltext.tar.gz)
set(archiv ${ZIEL}/quelltext/${ARCHIV})
execute_process(COMMAND ${GIT} -C ${QUELLE} rev-parse --show-toplevel
  OUTPUT_VARIABLE wurzel OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0 AND wurzel STREQUAL QUELLE)
  execute_process(COMMAND ${GIT} -C ${QUELLE} stash create
    OUTPUT_VARIABLE stand OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(stand STREQUAL "")
    set(stand HEAD)
  endif()
  execute_process(COMMAND ${GIT} -C ${QUELLE} archive --format=tar.gz
      --prefix=zeichenpult-${VERSION}/ -o ${archiv} ${stand}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git archive failed")
  endif()
  execute_process(COMMAND ${GIT} -C ${QUELLE} describe --always --dirty
    OUTPUT_VARIABLE beschreibung OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(STAND "git commit ${beschreibung}")
else()
  file(GLOB_RECURSE dateien RELATIVE ${QUELLE} ${QUELLE}/*)
  list(FILTER dateien EXCLUDE REGEX "^(build[^/]*|\\.git)/")
  set(liste ${ZIEL}/quelltext.liste)
  list(TRANSFORM dateien PREPEND zeichenpult-${VERSION}/)
  string(REPLACE ";" "\n" text "${dateien}")
  file(WRITE ${liste} "${text}\n")
  file(CREATE_LINK ${QUELLE} ${ZIEL}/zeichenpult-${VERSION} SYMBOLIC)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${archiv} --files-from=${liste}
    WORKING_DIRECTORY ${ZIEL} RESULT_VARIABLE status)
  file(REMOVE ${liste} ${ZIEL}/zeichenpult-${VERSION})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "packing the sources failed")
  endif()
  set(STAND "a source tree without git")
endif()

# Debian's version of the Qt source, from the name of its description.
string(REGEX MATCH "^qt6-base_(.+)\\.dsc$" _ "${dsc}")
set(QT_VERSION ${CMAKE_MATCH_1})
set(DSC ${dsc})
configure_file(${CMAKE_CURRENT_LIST_DIR}/QUELLTEXT.txt.in ${ZIEL}/QUELLTEXT.txt @ONLY)

get_filename_component(oben ${ZIEL} DIRECTORY)
get_filename_component(name ${ZIEL} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip ${name}
  WORKING_DIRECTORY ${oben} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packing ${ZIEL}.zip failed")
endif()
