# Compiler, linker and the flags that every target shares.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND NOT CORVETTA_MODEL_ONLY)
  message(FATAL_ERROR "GCC below 13 miscompiles coroutines. Use clang 19 (cmake --preset release), "
                      "or build the model alone with -DCORVETTA_MODEL_ONLY=ON.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")

find_program(CCACHE ccache)
if(CCACHE)
  # Without this sloppiness ccache gives up on every file that uses a precompiled header. Depend mode keys each result
  # by the whole text of every header that it read: a precompiled header records the size of each, and one given back
  # because the preprocessed text is the same (a header whose comments changed) is refused by clang-tidy.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 "${CCACHE}")
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Replays need the same float results from every compiler, so nothing may be fused.
add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
else()
  # g++ 12 reports these falsely inside its own standard library.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()

add_compile_definitions(CORVETTA_DEBUG_BUILD=$<BOOL:${CORVETTA_DEBUG_BUILD}>)
if(CORVETTA_DEBUG_BUILD)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(CORVETTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CORVETTA_FUZZ)
  add_compile_options(-O1 -fsanitize=fuzzer-no-link)
endif()
