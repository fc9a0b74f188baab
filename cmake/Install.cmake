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
# Fonts, cut down at configure time from Debian's fonts-dejavu-core (a build dependency; see below). The first
# is the regular face, the second the bold one.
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

# The fonts are cut down to the characters the game can show: Latin letters with their accents (English,
# Filipino and the names players see), the punctuation and currency signs, the true minus of the gold
# changes and the triangles of the tutorial's pointer (up, down and sideways). The cut keeps hinting and
# every layout feature (kerning included): text is drawn pixel for pixel as with the whole font. (The old-style kern table is left
# out, as the whole font's is never read beside its GPOS kerning; a cut-down copy of it would be.) It needs
# fontTools (Debian: python3-fonttools); without it the whole fonts are shipped.
set(ROOST_FONT_UNICODES "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20A0-20BF,U+2122,U+2190-2193,U+2212,U+25B2,U+25B6,U+25BC,U+FFFD")
set(roost_font_options --unicodes=${ROOST_FONT_UNICODES} --layout-features=* --name-IDs=* --name-languages=*
                       --notdef-outline)
set(roost_font_cutter)
find_program(ROOST_PYFTSUBSET pyftsubset)
if(ROOST_PYFTSUBSET)
  set(roost_font_cutter ${ROOST_PYFTSUBSET})
else()
  foreach(python /usr/bin/python3 python3)
    execute_process(COMMAND ${python} -c "import fontTools.subset" RESULT_VARIABLE roost_no_fonttools
                    OUTPUT_QUIET ERROR_QUIET)
    if(roost_no_fonttools EQUAL 0)
      set(roost_font_cutter ${python} -m fontTools.subset)
      break()
    endif()
  endforeach()
endif()
foreach(font ${ROOST_FONTS})
  set(roost_font_out ${ROOST_ASSET_STAGE}/fonts/${font})
  set(roost_font_key "${roost_font_cutter} ${roost_font_options}")
  set(roost_font_stamp ${CMAKE_BINARY_DIR}/fonts-${font}.cut)
  set(roost_font_done "")
  if(EXISTS ${roost_font_stamp})
    file(READ ${roost_font_stamp} roost_font_done)
  endif()
  if(NOT EXISTS ${roost_font_out} OR ${ROOST_FONT_SOURCE_DIR}/${font} IS_NEWER_THAN ${roost_font_out}
     OR NOT roost_font_done STREQUAL roost_font_key)
    set(roost_font_cut FALSE)
    if(roost_font_cutter)
      execute_process(COMMAND ${roost_font_cutter} ${ROOST_FONT_SOURCE_DIR}/${font} ${roost_font_options}
                              --output-file=${roost_font_out}
                      RESULT_VARIABLE roost_font_failed ERROR_VARIABLE roost_font_error)
      if(roost_font_failed EQUAL 0)
        set(roost_font_cut TRUE)
      else()
        message(WARNING "${font} could not be cut down (${roost_font_error}); the whole font is shipped")
      endif()
    else()
      message(STATUS "${font} is shipped whole: install python3-fonttools to cut it down to the game's characters")
    endif()
    if(NOT roost_font_cut)
      file(COPY_FILE ${ROOST_FONT_SOURCE_DIR}/${font} ${roost_font_out})
    endif()
    if(roost_font_cut OR NOT roost_font_cutter)
      file(WRITE ${roost_font_stamp} "${roost_font_key}")
    endif()
  endif()
endforeach()
configure_file(${ROOST_FONT_LICENCE} ${ROOST_ASSET_STAGE}/fonts/LICENCE-DejaVu COPYONLY)

# --- the desktop's view of the game: icon, menu entry, software-centre metadata -------------------------
# The application id, the window class and the window icon are named in CMakeLists.txt (the page uses them too).
set(ROOST_HOMEPAGE "https://roostgame.org/")
# The AppStream screenshots, made by the game itself (packaging/screenshots/, README there), as published on
# the project's site.
set(ROOST_SCREENSHOTS_URL "${ROOST_HOMEPAGE}screenshots/")
set(ROOST_ICON_SIZES 16 24 32 48 64 128 256 512)
set(ROOST_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The release, its date and the maintainer come from the Debian changelog's first entry, the one place they
# are written; the version must be the project's.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog roost_changelog)
list(GET roost_changelog 0 roost_changelog_head)
if(NOT roost_changelog_head MATCHES "^roost \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not start with a roost entry: ${roost_changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's last release is ${CMAKE_MATCH_1}, the project's version ${PROJECT_VERSION}: "
                      "add an entry to debian/changelog (dch -v ${PROJECT_VERSION})")
endif()
set(roost_trailer)
foreach(line ${roost_changelog})
  if(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(roost_trailer TRUE)
    break()
  endif()
endforeach()
if(NOT roost_trailer)
  message(FATAL_ERROR "debian/changelog's first entry has no trailer line ( -- name <address>  date)")
endif()
set(ROOST_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
set(roost_day ${CMAKE_MATCH_2})
set(roost_month ${CMAKE_MATCH_3})
set(roost_year ${CMAKE_MATCH_4})
set(roost_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(roost_month_names January February March April May June July August September October November December)
list(FIND roost_months ${roost_month} roost_month)
list(GET roost_month_names ${roost_month} ROOST_RELEASE_MONTH)
math(EXPR roost_month "${roost_month} + 1")
if(roost_month LESS 10)
  set(roost_month 0${roost_month})
endif()
if(roost_day LESS 10)
  set(roost_day 0${roost_day})
endif()
set(ROOST_RELEASE_DATE "${roost_year}-${roost_month}-${roost_day}")  # AppStream's form
set(ROOST_RELEASE_MONTH "${ROOST_RELEASE_MONTH} ${roost_year}")      # the manual page's
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)

add_executable(render_icons tools/icons/render_icons.cpp)
target_link_libraries(render_icons PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
set(roost_icon_pngs)
foreach(size ${ROOST_ICON_SIZES})
  list(APPEND roost_icon_pngs ${ROOST_PACKAGING_OUT}/icons/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${roost_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROOST_PACKAGING_OUT}/icons
  COMMAND render_icons ${CMAKE_SOURCE_DIR}/packaging/roost.svg ${ROOST_PACKAGING_OUT}/icons ${ROOST_ICON_SIZES}
  DEPENDS render_icons ${CMAKE_SOURCE_DIR}/packaging/roost.svg
  COMMENT "Rendering the application icon")
add_custom_command(
  OUTPUT ${ROOST_ASSET_STAGE}/${ROOST_WINDOW_ICON}
  COMMAND render_icons --bmp ${CMAKE_SOURCE_DIR}/packaging/roost.svg ${ROOST_ASSET_STAGE}/${ROOST_WINDOW_ICON}
          ${ROOST_WINDOW_ICON_SIZE}
  DEPENDS render_icons ${CMAKE_SOURCE_DIR}/packaging/roost.svg
  COMMENT "Rendering the window's icon")
add_custom_target(roost_icons ALL DEPENDS ${roost_icon_pngs} ${ROOST_ASSET_STAGE}/${ROOST_WINDOW_ICON})

configure_file(packaging/roost.desktop.in ${ROOST_PACKAGING_OUT}/${ROOST_APP_ID}.desktop @ONLY)
configure_file(packaging/roost.metainfo.xml.in ${ROOST_PACKAGING_OUT}/${ROOST_APP_ID}.metainfo.xml @ONLY)

# A plain install carries its own copyright file and changelog; a Debian package gets them from debian/ by
# debhelper instead. The copyright file of a plain install also names the fonts' terms, taken from their
# Debian package, as it carries copies of the fonts.
option(ROOST_INSTALL_DOC_FILES "Install share/doc/roost/copyright and changelog.gz (off for the Debian package)" ON)
file(READ ${ROOST_FONT_LICENCE} roost_font_terms)
string(FIND "${roost_font_terms}" "\nFiles: *\n" roost_from)
string(FIND "${roost_font_terms}" "\nFiles: debian/" roost_to)
if(roost_from LESS 0 OR roost_to LESS roost_from)
  message(FATAL_ERROR "${ROOST_FONT_LICENCE} is not laid out as expected")
endif()
math(EXPR roost_from "${roost_from} + 10")
math(EXPR roost_length "${roost_to} - ${roost_from} + 1")
string(SUBSTRING "${roost_font_terms}" ${roost_from} ${roost_length} roost_font_terms)
file(READ debian/copyright roost_copyright)
string(FIND "${roost_copyright}" "\nLicense: " roost_first_licence)
string(FIND "${roost_copyright}" "\n\n" roost_header_end)
string(SUBSTRING "${roost_copyright}" 0 ${roost_header_end} roost_copyright_head)
math(EXPR roost_header_end "${roost_header_end} + 2")
string(SUBSTRING "${roost_copyright}" ${roost_header_end} -1 roost_copyright_rest)
file(WRITE ${ROOST_PACKAGING_OUT}/copyright
     "${roost_copyright_head}\n\nFiles: share/roost/fonts/*\n${roost_font_terms}\n${roost_copyright_rest}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/copyright)
add_custom_command(
  OUTPUT ${ROOST_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/debian/changelog > ${ROOST_PACKAGING_OUT}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
configure_file(packaging/roost.6.in ${ROOST_PACKAGING_OUT}/roost.6 @ONLY)
add_custom_command(
  OUTPUT ${ROOST_PACKAGING_OUT}/roost.6.gz
  COMMAND gzip -9nc ${ROOST_PACKAGING_OUT}/roost.6 > ${ROOST_PACKAGING_OUT}/roost.6.gz
  DEPENDS ${ROOST_PACKAGING_OUT}/roost.6)
add_custom_target(roost_docs ALL DEPENDS ${ROOST_PACKAGING_OUT}/changelog.gz ${ROOST_PACKAGING_OUT}/roost.6.gz)

# --- the install tree: bin/roost and share/roost. The binary looks for ../share/roost, so the data folder's
# name is fixed, whatever GNUInstallDirs would say; the binary's folder may be games/ instead (Debian puts
# games' binaries in /usr/games; the package is built so). ----------------------------------------------
set(ROOST_INSTALL_BINDIR bin CACHE STRING "Folder of the installed binary, beside share/: bin or games")
if(NOT ROOST_INSTALL_BINDIR MATCHES "^(bin|games)$")
  message(FATAL_ERROR "ROOST_INSTALL_BINDIR must be bin or games: the game finds its data at ../share/roost")
endif()
install(TARGETS roost RUNTIME DESTINATION ${ROOST_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION share/roost)
install(FILES ${ROOST_ASSET_STAGE}/text/index.txt DESTINATION share/roost/text)
set(roost_sound_matches)
foreach(pattern ${ROOST_SOUND_PATTERNS})
  list(APPEND roost_sound_matches PATTERN ${pattern})
endforeach()
install(DIRECTORY ${ROOST_SOUND_DIR}/ DESTINATION share/roost/sounds FILES_MATCHING ${roost_sound_matches})
# A Debian package links to the system's copies of the fonts (and depends on their package) instead of
# carrying a second copy; the links are relative, so they hold only for the /usr prefix the package uses.
# Fonts taken from elsewhere are carried whatever is asked. (A cut-down copy of fonts-dejavu-core's fonts draws
# as the whole font does, so the package links to the whole one and carries none.)
option(ROOST_LINK_SYSTEM_FONTS "Install share/roost/fonts as links to the fonts-dejavu-core files (packages)" OFF)
set(roost_link_fonts ${ROOST_LINK_SYSTEM_FONTS})
if(roost_link_fonts AND NOT ROOST_FONT_SOURCE_DIR STREQUAL "/usr/share/fonts/truetype/dejavu")
  message(STATUS "The fonts come from ${ROOST_FONT_SOURCE_DIR}, not fonts-dejavu-core: the package carries them")
  set(roost_link_fonts OFF)
endif()
if(roost_link_fonts)
  file(RELATIVE_PATH roost_font_link /usr/share/roost/fonts ${ROOST_FONT_SOURCE_DIR})
  foreach(font ${ROOST_FONTS})
    install(CODE "
      set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/roost/fonts/${font}\")
      message(STATUS \"Installing: \${link} -> ${roost_font_link}/${font}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/roost/fonts\")
      file(REMOVE \"\${link}\")
      file(CREATE_LINK ${roost_font_link}/${font} \"\${link}\" SYMBOLIC)")
  endforeach()
else()
  # Copies of the fonts go with their licence; the linked fonts' package carries its own.
  foreach(font ${ROOST_FONTS})
    install(FILES ${ROOST_ASSET_STAGE}/fonts/${font} DESTINATION share/roost/fonts)
  endforeach()
  install(FILES ${ROOST_FONT_LICENCE} DESTINATION share/roost/fonts RENAME LICENCE-DejaVu)
endif()
install(FILES ${ROOST_ASSET_STAGE}/${ROOST_WINDOW_ICON} DESTINATION share/roost)

install(FILES ${ROOST_PACKAGING_OUT}/${ROOST_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ROOST_PACKAGING_OUT}/${ROOST_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${ROOST_ICON_SIZES})
  install(FILES ${ROOST_PACKAGING_OUT}/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${ROOST_APP_ID}.png)
endforeach()
install(FILES packaging/roost.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${ROOST_APP_ID}.svg)
if(ROOST_INSTALL_DOC_FILES)
  install(FILES ${ROOST_PACKAGING_OUT}/copyright ${ROOST_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/roost)
endif()
install(FILES ${ROOST_PACKAGING_OUT}/roost.6.gz DESTINATION share/man/man6)

# --- the test that plays the installed game, moved away from this tree ------------------------------------
if(BUILD_TESTING AND TARGET roost)
  add_test(NAME install.relocated
           COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
                   -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/scripts/shell/installed_assets.roost
                   -DBINDIR=${ROOST_INSTALL_BINDIR} -DLINKED_FONTS=${roost_link_fonts}
                   -DDOC_FILES=${ROOST_INSTALL_DOC_FILES}
                   -P ${CMAKE_SOURCE_DIR}/tests/InstallTest.cmake)
  set_tests_properties(install.relocated PROPERTIES TIMEOUT 300)
endif()
