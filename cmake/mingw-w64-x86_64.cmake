# 64-bit Windows with Debian's mingw-w64 (packages mingw-w64, and wine to run
# the tests). The programs are linked statically (see CMakeLists.txt), and
# the tests run under wine with its prefix in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# libical for tovak-ics, cross-built by make windows (scripts/windows-libical.sh):
# its prefix is a find root, and pkg-config sees its libical.pc alone, never
# this machine's. (The checks' own projects read this file again without the
# variable: they leave the setting as it is.)
if(TOVAK_WINDOWS_LIBICAL)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOVAK_WINDOWS_LIBICAL}/prefix)
  set(ENV{PKG_CONFIG_LIBDIR} ${TOVAK_WINDOWS_LIBICAL}/prefix/lib/pkgconfig)
elseif(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
  set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine quietly: no debug channels, no offer to install Mono or Gecko, no menu
# entries; the prefix is the one make test-windows starts.
find_program(TOVAK_WINE wine)
if(TOVAK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d ${TOVAK_WINE})
  # What the Windows programs see of this machine's files: wine's drive Z:
  # is its root.
  set(TOVAK_HOST_PATH_PREFIX "Z:")
endif()
