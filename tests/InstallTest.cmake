# Installs the game into a fresh prefix, moves that prefix to another folder, and plays a scenario script
# with the installed binary from a folder of its own, with HOME in a fresh folder and no --data-dir: the game
# must find all it needs in the moved tree. The source and the build tree are hidden from the game while it
# plays (an empty folder mounted over each, in a mount namespace of its own), so a path into either, compiled
# in or guessed, finds nothing.
#   cmake -DSOURCE=<source dir> -DBUILD=<build dir> -DSCRIPT=<file.roost> [-DBINDIR=bin|games]
#         [-DLINKED_FONTS=ON] [-DDOC_FILES=OFF] -P InstallTest.cmake
# The last three follow the build's install options (the Debian package's build sets all three).
if(NOT BINDIR)
  set(BINDIR bin)
endif()
set(tmp $ENV{TMPDIR})
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 tag)
set(work ${tmp}/roost-install-test-${tag})
foreach(tree ${SOURCE} ${BUILD})
  string(FIND "${work}/" "${tree}/" inside)
  if(inside EQUAL 0)
    message(FATAL_ERROR "the test's folder ${work} is inside ${tree}, which the game must not see: set TMPDIR")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/run ${work}/home ${work}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME ${work}/prefix ${work}/elsewhere/usr)
set(root ${work}/elsewhere/usr)
# Linked fonts point into fonts-dejavu-core's folder beside share/roost, as they do on a system that has it.
if(LINKED_FONTS)
  file(MAKE_DIRECTORY ${root}/share/fonts/truetype)
  file(CREATE_LINK /usr/share/fonts/truetype/dejavu ${root}/share/fonts/truetype/dejavu SYMBOLIC)
endif()

# The layout a desktop and a package expect.
file(GLOB desktop ${root}/share/applications/*.desktop)
file(GLOB metainfo ${root}/share/metainfo/*.metainfo.xml)
file(GLOB icons ${root}/share/icons/hicolor/*/apps/*)
file(GLOB click ${root}/share/roost/sounds/click.*)
if(NOT click)
  message(FATAL_ERROR "the install has no sounds")
endif()
set(needs ${BINDIR}/roost share/roost/text/index.txt share/roost/sprites/logo.svg share/roost/icon.bmp
    share/roost/fonts/DejaVuSans.ttf share/man/man6/roost.6.gz)
if(NOT LINKED_FONTS)
  list(APPEND needs share/roost/fonts/LICENCE-DejaVu)
endif()
if(NOT DOC_FILES STREQUAL "OFF")
  list(APPEND needs share/doc/roost/copyright share/doc/roost/changelog.gz)
endif()
foreach(need ${needs})
  if(NOT EXISTS ${root}/${need})
    message(FATAL_ERROR "the install has no ${need}")
  endif()
endforeach()
list(LENGTH icons icon_count)
if(NOT desktop OR NOT metainfo OR icon_count LESS 9)
  message(FATAL_ERROR "the install lacks its desktop entry, metadata or icons (${desktop} ${metainfo} ${icons})")
endif()

# No folder of this machine's trees is compiled in as a place to read from (a debug build's information
# names its build folder, which reads nothing; the asset and generated folders must not appear at all).
set(compiled_in)
foreach(dir ${SOURCE}/assets ${BUILD}/share ${BUILD}/generated)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" dir "${dir}")
  list(APPEND compiled_in "${dir}")
endforeach()
list(JOIN compiled_in "|" compiled_in)
file(STRINGS ${root}/${BINDIR}/roost leaks REGEX "${compiled_in}")
if(leaks)
  message(FATAL_ERROR "the installed binary names folders of the build machine: ${leaks}")
endif()

get_filename_component(name ${SCRIPT} NAME)
file(COPY ${SCRIPT} DESTINATION ${work}/run)
set(play env HOME=${work}/home --unset=XDG_DATA_HOME ${root}/${BINDIR}/roost --headless --script ${name})

# The deeper tree is covered first: covering the outer one first would hide the inner one's mount point.
string(LENGTH "${SOURCE}" source_length)
string(LENGTH "${BUILD}" build_length)
if(build_length GREATER source_length)
  set(trees ${BUILD} ${SOURCE})
else()
  set(trees ${SOURCE} ${BUILD})
endif()
# Root may make a mount namespace; anyone else makes it inside a user namespace of their own.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(unshare unshare --mount)
if(NOT uid STREQUAL "0")
  list(APPEND unshare --map-root-user)
endif()
# No semicolon in the script: it travels inside a CMake list.
set(hide [=[mount -t tmpfs -o ro,size=4k roost-hidden "$1" && mount -t tmpfs -o ro,size=4k roost-hidden "$2" &&
  [ ! -e "$3/CMakeLists.txt" ] && [ ! -e "$3/tests" ] || {
    echo "the source and build trees could not be hidden"
    exit 97
  }
  shift 3
  exec "$@"]=])
execute_process(COMMAND ${unshare} true RESULT_VARIABLE can_hide OUTPUT_QUIET ERROR_QUIET)
if(can_hide EQUAL 0)
  message("Playing the installed game with ${SOURCE} and ${BUILD} hidden")
  set(command ${unshare} sh -c "${hide}" hide ${trees} ${SOURCE} ${play})
else()
  # A container that refuses namespaces: the run still shows that the moved tree is all the game reads from
  # (the log names its one asset folder), without the proof that the source tree is out of reach.
  message(WARNING "no mount namespace here (unshare --mount failed): the source and build trees stay visible")
  set(command ${play})
endif()
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY ${work}/run
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed the script (exit status ${rc}); the tree is in ${work}")
endif()
if(NOT out MATCHES "(^|\n)[1-9][0-9]* passed, 0 failed\n")
  message(FATAL_ERROR "the installed game's script checked nothing")
endif()
string(FIND "${out}" "Assets from ${root}/share/roost" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not take its assets from ${root}/share/roost")
endif()
if(NOT EXISTS ${work}/home/.local/share/Roost/Roost/Settings.json)
  message(FATAL_ERROR "the installed game kept no settings in the default data directory under HOME")
endif()
file(REMOVE_RECURSE ${work})
