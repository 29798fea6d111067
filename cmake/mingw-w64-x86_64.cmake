# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (package
# g++-mingw-w64-x86-64-posix). The posix-thread variant is required: the win32-thread one has no
# std::thread or std::mutex. Used both for the Qt that scripts/qt-windows builds and for the
# project's "windows" preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ZEICHENPULT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEICHENPULT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEICHENPULT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEICHENPULT_MINGW}-windres)

# Libraries and headers come from the MinGW tree and from the Qt for Windows that the project
# points at; programs such as moc come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZEICHENPULT_MINGW})
if(ZEICHENPULT_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZEICHENPULT_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's code generators (moc, rcc, uic) are the build machine's, from qt6-base-dev-tools.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

