# Fails when the switch between the fast paths and their plain twins is
# spelt in any other way than the first statement of a fast function,
#     if constexpr (!fastPaths) return itsPlainTwin(...);
# (or a bare return where the plain way needs nothing done),
# or when the build's TOVAK_FAST_PATHS is read anywhere but in
# platform/fastpaths.h, which turns it into that constant.
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "/src/platform/fastpaths\\.h$")
    continue()
  endif()
  file(STRINGS "${source}" uses REGEX "fastPaths|TOVAK_FAST_PATHS")
  foreach(line IN LISTS uses)
    if(NOT line MATCHES "^ *if constexpr \\(!fastPaths\\) return( [^;]+)?;$")
      list(APPEND found "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "The fast-path switch spelt another way:\n${report}")
endif()
