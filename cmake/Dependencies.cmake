# Every library comes from the system; scripts/packages.txt names the Debian packages.

find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

if(CORVETTA_MODEL_ONLY)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PLATFORM_LIBRARIES REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_mixer libpulse glesv2 freetype2 stb libcurl openssl zlib libzip x11 xfixes)
# The local server's HTTP and TLS: Beast and Asio are header-only.
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(SERVER_LIBRARIES REQUIRED IMPORTED_TARGET openssl)

# The system interpreter is the one that sees Debian's Python packages.
find_program(PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
