# The web build's libraries: static archives from the prefix tools/web/libs.sh builds from Debian's sources,
# under the target names the desktop build gets from pkg-config and CMake packages. Every one is linked in
# (a page cannot load a library at run time).
set(roost_web_lib ${ROOST_WEB_PREFIX}/lib)
set(roost_web_include ${ROOST_WEB_PREFIX}/include)
foreach(archive SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype z box2d)
  if(NOT EXISTS ${roost_web_lib}/lib${archive}.a)
    message(FATAL_ERROR "${roost_web_lib}/lib${archive}.a is missing: run tools/web/libs.sh again")
  endif()
endforeach()

function(roost_web_target name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ARCHIVES;INCLUDES;LINKS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(a ${ARG_ARCHIVES})
    list(APPEND files ${roost_web_lib}/lib${a}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${files} ${ARG_LINKS})
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
endfunction()

roost_web_target(ZLIB::ZLIB ARCHIVES z INCLUDES ${roost_web_include})
# SDL and its companions, in the order the linker needs: each before what it uses.
roost_web_target(PkgConfig::SDL2 ARCHIVES SDL2_ttf SDL2_image SDL2_mixer freetype SDL2
  INCLUDES ${roost_web_include}/SDL2 ${roost_web_include}/freetype2 LINKS ZLIB::ZLIB)
roost_web_target(PkgConfig::SDL2_IMAGE INCLUDES ${roost_web_include}/SDL2)
roost_web_target(PkgConfig::SDL2_MIXER INCLUDES ${roost_web_include}/SDL2)
# No libspng among Debian's sources built for the page: its screenshots go through SDL_image's own writer.
roost_web_target(PkgConfig::SPNG)
add_compile_definitions(ROOST_PNG_BY_SDL_IMAGE)
set(SDL2_MIXER_INCLUDE_DIRS ${roost_web_include}/SDL2)
set(SDL2_IMAGE_INCLUDE_DIRS ${roost_web_include}/SDL2)
roost_web_target(box2d::box2d ARCHIVES box2d INCLUDES ${roost_web_include})
roost_web_target(nlohmann_json::nlohmann_json INCLUDES ${roost_web_include})
roost_web_target(CLI11::CLI11 INCLUDES ${roost_web_include})

# Exceptions as WebAssembly's own (smaller and faster than emulated in JavaScript); the game catches them
# where input can be bad.
# Clang 14 finds the coroutine machinery of libc++ 13 under std::experimental, and says so on every use.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

