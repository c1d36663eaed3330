# Fails when a file outside src/platform/posix includes a POSIX header, or a
# file outside src/platform/windows a Windows header or asks whether it is
# built for Windows: the converter's core and the platform interface must
# build on any system, and know none. So must tovak-print, whose PDF writer
# is the only part that needs more (Pango, Cairo, fontconfig).
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
file(GLOB printSources "${SOURCE_DIR}/print/*.h" "${SOURCE_DIR}/print/*.cpp")
list(APPEND sources ${printSources})
set(found "")
foreach(source IN LISTS sources)
  if(NOT source MATCHES "/src/platform/posix/")
    file(STRINGS "${source}" includes REGEX "^#include <(unistd|fcntl|dirent|iconv|langinfo|pthread|termios|strings|poll|pwd|signal|sys/[a-z]+)\\.h>")
    if(includes)
      list(APPEND found "${source}: ${includes}")
    endif()
  endif()
  if(NOT source MATCHES "/src/platform/windows/")
    file(STRINGS "${source}" windows REGEX "^#include <(windows|winbase|io|direct|psapi)\\.h>|_WIN32|_WIN64|__MINGW")
    if(windows)
      list(APPEND found "${source}: ${windows}")
    endif()
  endif()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "System headers outside their part of the platform layer:\n${report}")
endif()
