# The game's asset folder, how it is installed, and the Debian package.
#
# The game reads every asset from one folder, laid out alike wherever it is:
#   sprites/ animators/ data/ text/   the source tree's assets/
#   text/index.txt                    the text tables' names, written here (a phone's packaged assets cannot
#                                     be listed, so the game never lists a folder)
#   sounds/                           the synthesised sounds
#   fonts/                            the fonts the game ships, with their licence
# Installed, that folder is share/roost beside bin/, found by the binary from its own location; in the build
# tree it is share/roost inside the build folder, beside the binary there (symbolic links into the source
# tree, so an edited picture shows without a rebuild). No path of this machine goes into the binary.

# --- what the game ships: the font and sound lists are kept here and only here -------------------------
# Fonts, copied at build time from Debian's fonts-dejavu-core (a build dependency). The first is the regular
# face, the second the bold one.
set(ROOST_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu)
set(ROOST_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(ROOST_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright)
# Sounds, as the sound generator writes them.
set(ROOST_SOUND_DIR ${ROOST_GENERATED_DIR}/sounds)
set(ROOST_SOUND_PATTERNS *.wav *.ogg)

set(ROOST_ASSET_STAGE ${CMAKE_BINARY_DIR}/share/roost)

foreach(font ${ROOST_FONTS} )
  if(NOT EXISTS ${ROOST_FONT_SOURCE_DIR}/${font})
    message(FATAL_ERROR "${ROOST_FONT_SOURCE_DIR}/${font} is missing: install fonts-dejavu-core")
  endif()
endforeach()
list(GET ROOST_FONTS 0 roost_font_regular)
list(GET ROOST_FONTS 1 roost_font_bold)
target_compile_definitions(roost_engine PUBLIC ROOST_FONT_REGULAR="${roost_font_regular}"
                                               ROOST_FONT_BOLD="${roost_font_bold}")

# --- the build tree's asset folder (made at configure time; a new asset folder or text table reconfigures) ---
file(MAKE_DIRECTORY ${ROOST_ASSET_STAGE}/text ${ROOST_ASSET_STAGE}/fonts)
file(GLOB roost_asset_entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/assets
     CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
foreach(entry ${roost_asset_entries})
  if(NOT entry STREQUAL "text")
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${entry} ${ROOST_ASSET_STAGE}/${entry} SYMBOLIC)
  endif()
endforeach()
file(CREATE_LINK ${ROOST_SOUND_DIR} ${ROOST_ASSET_STAGE}/sounds SYMBOLIC)

file(GLOB roost_text_tables RELATIVE ${CMAKE_SOURCE_DIR}/assets/text CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/assets/text/*.json)
list(SORT roost_text_tables)
file(GLOB roost_staged_tables RELATIVE ${ROOST_ASSET_STAGE}/text ${ROOST_ASSET_STAGE}/text/*.json)
foreach(table ${roost_staged_tables})  # a table removed from the source tree
  if(NOT table IN_LIST roost_text_tables)
    file(REMOVE ${ROOST_ASSET_STAGE}/text/${table})
  endif()
endforeach()
foreach(table ${roost_text_tables})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/text/${table} ${ROOST_ASSET_STAGE}/text/${table} SYMBOLIC)
endforeach()
string(REPLACE ";" "\n" roost_text_index "${roost_text_tables}")
file(CONFIGURE OUTPUT ${ROOST_ASSET_STAGE}/text/index.txt CONTENT "${roost_text_index}\n" @ONLY)

foreach(font ${ROOST_FONTS})
  configure_file(${ROOST_FONT_SOURCE_DIR}/${font} ${ROOST_ASSET_STAGE}/fonts/${font} COPYONLY)
endforeach()
configure_file(${ROOST_FONT_LICENCE} ${ROOST_ASSET_STAGE}/fonts/LICENCE-DejaVu COPYONLY)
