# Rebuilds every object after a system update that changes the headers or the compiler.
#
# Ninja goes by dates, and a package update keeps the dates that its files had when the package was made, which are
# often older than our objects: after an update of the C library's headers, Ninja sees nothing to rebuild. The compiler
# does not check system headers against a precompiled header either, so the build would go on against the old ones
# without a word, while clang-tidy, which does check them, refuses every file that uses one.
#
# So the build watches the package database. When the packages that ship headers, or the compiler's own package, are
# not those the objects were built with (one installed, updated or removed), every object and precompiled header is
# removed here, and the build that ran this makes them anew; ccache gives back at once those whose inputs are the same.
# A package whose file list is left over without the package (which dpkg-query then cannot find) is left out.

set(_dpkg_status /var/lib/dpkg/status)
if(NOT EXISTS "${_dpkg_status}" OR CMAKE_HOST_SYSTEM_NAME STREQUAL "Windows")
  return()
endif()
# Any change of the installed packages runs CMake again at the next build, which comes here.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_dpkg_status}")

file(REAL_PATH "${CMAKE_CXX_COMPILER}" _compiler)
execute_process(
  COMMAND sh -c [[
    cd /var/lib/dpkg/info || exit 1
    export LC_ALL=C
    { grep -lE '/include/' -- *.list; grep -lxF -- "$1" *.list; } | sed 's/\.list$//' | sort -u |
      xargs -r dpkg-query -W -f '${binary:Package} ${Version}\n' 2>/dev/null
    exit 0
  ]] sh "${_compiler}"
  OUTPUT_VARIABLE _installed
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0 OR _installed STREQUAL "")
  message(WARNING "Could not list the installed packages that ship headers, so a system update will not be noticed")
  return()
endif()

set(_record "${CMAKE_BINARY_DIR}/system-packages.txt")
set(_built_with "")
if(EXISTS "${_record}")
  file(READ "${_record}" _built_with)
endif()
if(_installed STREQUAL _built_with)
  return()
endif()

# A build folder from before this record was kept counts as built with other packages.
file(GLOB_RECURSE _stale "${CMAKE_BINARY_DIR}/*.o" "${CMAKE_BINARY_DIR}/*.pch" "${CMAKE_BINARY_DIR}/*.gch")
if(_stale)
  list(LENGTH _stale _count)
  message(STATUS "The installed headers or compiler changed since the last build: removed ${_count} objects "
                 "and precompiled headers, to be built again")
  file(REMOVE ${_stale})
endif()
file(WRITE "${_record}" "${_installed}")
