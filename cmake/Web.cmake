# The web page: build-web/ holds index.html, the game (roost.js, roost.wasm, roost.data: the asset folder
# packed for the page's file system), the manifest, the service worker and the icons. Serve the folder as it
# is (see docs/WEB.md).
#
# The assets are the desktop build's asset folder (build/ by default: its synthesised sounds, its cut-down
# fonts, the text index), copied with the links followed; the page needs none of the first screens' lists.
set(ROOST_WEB_DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop build whose assets the page ships")
set(roost_desktop_assets ${ROOST_WEB_DESKTOP_BUILD}/share/roost)
foreach(needed ${roost_desktop_assets}/sounds/.stamp ${roost_desktop_assets}/fonts/DejaVuSans.ttf
               ${ROOST_WEB_DESKTOP_BUILD}/packaging/icons/512.png)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing: build the desktop build's assets first "
                        "(cmake --preset release && cmake --build --preset release --target roost_sounds roost_icons)")
  endif()
endforeach()
target_compile_definitions(roost_engine PUBLIC ROOST_FONT_REGULAR="DejaVuSans.ttf" ROOST_FONT_BOLD="DejaVuSans-Bold.ttf")

set(roost_web_stage ${CMAKE_BINARY_DIR}/stage/roost)
file(GLOB_RECURSE roost_web_asset_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/stage/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${roost_web_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${roost_web_stage}
  COMMAND cp -RL ${roost_desktop_assets}/. ${roost_web_stage}/
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${roost_web_stage}/first-screens ${roost_web_stage}/sounds/.stamp
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/stage/.stamp
  DEPENDS ${roost_web_asset_inputs} ${roost_desktop_assets}/sounds/.stamp
  COMMENT "Staging the page's assets")
add_custom_target(roost_web_assets DEPENDS ${CMAKE_BINARY_DIR}/stage/.stamp)

add_executable(roost shell/main.cpp shell/ScreenCheck.cpp)
target_link_libraries(roost PRIVATE roost_game roost_devtools CLI11::CLI11)
add_dependencies(roost roost_web_assets)
# SDL's JavaScript calls these two; a '$' does not survive the build tool's shell, so they come from a file.
file(WRITE ${CMAKE_BINARY_DIR}/web-link-flags.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
target_link_options(roost PRIVATE
  @${CMAKE_BINARY_DIR}/web-link-flags.rsp
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain,ccall,UTF8ToString] -sINVOKE_RUN=0 -lidbfs.js
  --preload-file ${roost_web_stage}@/share/roost)
set_property(TARGET roost APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/stage/.stamp)

# A link that reached for one of emscripten's ports would download it: the build refuses instead.
get_target_property(roost_web_link roost LINK_OPTIONS)
if(roost_web_link MATCHES "-sUSE_|USE_SDL|USE_ZLIB|USE_FREETYPE|USE_BOX2D" OR CMAKE_EXE_LINKER_FLAGS MATCHES "USE_")
  message(FATAL_ERROR "The web build links one of emscripten's downloading ports: ${roost_web_link}")
endif()

# The page, the manifest, the icons and the service worker (which lists every file under a version made of
# their contents), written beside roost.js.
# Written on every build (it takes milliseconds), so an edited page file is never left behind.
add_custom_target(roost_web_page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DOUT=${CMAKE_BINARY_DIR}
          -DICONS=${ROOST_WEB_DESKTOP_BUILD}/packaging/icons -DSVG=${CMAKE_SOURCE_DIR}/packaging/roost.svg
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS roost
  COMMENT "Writing the page")
add_dependencies(roost_web_page roost)
