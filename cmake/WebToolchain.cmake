# Cross-compiling the game for a web page with Debian's emscripten (cmake --preset web). The libraries come
# from the prefix tools/web/libs.sh builds from Debian's sources (ROOST_WEB_PREFIX, given by setup.sh web);
# nothing is taken from emscripten's ports, which would download.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcmake's own emulator passes a flag today's node refuses; configure checks then fail in odd ways.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs a wasm program here" FORCE)

if(NOT ROOST_WEB_PREFIX AND DEFINED ENV{ROOST_WEB_PREFIX})
  set(ROOST_WEB_PREFIX "$ENV{ROOST_WEB_PREFIX}")
endif()
set(ROOST_WEB_PREFIX "${ROOST_WEB_PREFIX}" CACHE PATH "The web build's libraries (tools/web/libs.sh prints it)")
if(NOT ROOST_WEB_PREFIX OR NOT EXISTS "${ROOST_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No web libraries at '${ROOST_WEB_PREFIX}': run ./setup.sh web, or give "
                      "-DROOST_WEB_PREFIX=$(tools/web/libs.sh)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ROOST_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ROOST_WEB_PREFIX}")
