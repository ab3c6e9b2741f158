# The Windows build: Debian's MinGW-w64 (posix threads) and the Qt 6 for Windows kept beside the
# project in ../shared/qt6-mingw (another place by QUORVANE_QT_MINGW in the environment). Qt's
# code generators (moc, rcc, uic) are the Linux host's, of the same Qt version.
set(_quorvane_qt_mingw "$ENV{QUORVANE_QT_MINGW}")
if(NOT _quorvane_qt_mingw)
  get_filename_component(_quorvane_qt_mingw "${CMAKE_CURRENT_LIST_DIR}/../../shared/qt6-mingw"
                         ABSOLUTE)
endif()
if(NOT EXISTS "${_quorvane_qt_mingw}/toolchain-mingw64.cmake")
  message(FATAL_ERROR "No Qt for Windows in ${_quorvane_qt_mingw}: the Windows build needs "
                      "the cross-built Qt there (or its folder in QUORVANE_QT_MINGW)")
endif()
include("${_quorvane_qt_mingw}/toolchain-mingw64.cmake")
# The MQTT client library and OpenSSL, cross-built beside Qt (../shared/mingw-mosquitto).
get_filename_component(QUORVANE_MINGW_MOSQUITTO "${_quorvane_qt_mingw}/../mingw-mosquitto" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORVANE_MINGW_MOSQUITTO}")
set(QT_HOST_PATH /usr CACHE PATH "The Linux Qt whose tools the build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Its CMake packages")
# CTest runs the Windows test programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run")
# -O2 as the Linux build: GCC 12's -O3 warns falsely of overlapping copies in std::string's
# operator+ (GCC bug 105329).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the release build")
