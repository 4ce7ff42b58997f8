# The few kinds of target that the project is made of.

# Collects every .cpp file below the given folders.
function(corvetta_sources result)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Lets `target` and whatever links it write #include "<name>/...", and nothing else of that folder's parent.
function(corvetta_export_folder target name folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${folder}" "${root}/${name}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A library made of the folder of the same name.
function(corvetta_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PCH" "PUBLIC;PRIVATE")
  corvetta_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  add_library(${name} STATIC ${sources})
  corvetta_export_folder(${name} ${name} "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/${ARG_PCH}.h")
endfunction()

function(corvetta_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINK")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  # Components register themselves by name and may be named by content alone, so the linker must keep them all.
  set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,platform,services,game,devtools")
endfunction()
