# Builds the client in QUELLE against the installation in PRAEFIX, runs it and compares its
# output (see paket_kunde in CMakeLists.txt). With OHNE_QT the client is configured as on a
# machine without Qt and X11; GEGENPROBE names a client that must then fail to configure.
include(${CMAKE_CURRENT_LIST_DIR}/Werkzeug.cmake)
file(REMOVE_RECURSE ${ARBEIT})

if(GEGENPROBE)
  kunde_konfigurieren(${GEGENPROBE} ${ARBEIT}/gegenprobe ${PRAEFIX} "${OHNE_QT}" status)
  if(status EQUAL 0 OR NOT status_text MATCHES "Qt6")
    message(FATAL_ERROR "${GEGENPROBE} configured without Qt, so Qt was not hidden:\n${status_text}")
  endif()
endif()

kunde_bauen(${QUELLE} ${ARBEIT}/bau ${PRAEFIX} "${OHNE_QT}")
kunde_pruefen(${ARBEIT}/bau/kunde ${QUELLE})
file(REMOVE_RECURSE ${ARBEIT})
