# Installs the game into a fresh prefix, moves that prefix to another folder, and plays a scenario script
# with the installed binary from a folder of its own, with HOME in a fresh folder and no --data-dir: the game
# must find all it needs in the moved tree, and must not reach into the source or the build tree.
#   cmake -DBUILD=<build dir> -DSCRIPT=<file.roost> -P InstallTest.cmake
set(tmp $ENV{TMPDIR})
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 tag)
set(work ${tmp}/roost-install-test-${tag})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/run ${work}/home ${work}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME ${work}/prefix ${work}/elsewhere/usr)
set(root ${work}/elsewhere/usr)

# The layout a desktop and a package expect.
file(GLOB desktop ${root}/share/applications/*.desktop)
file(GLOB metainfo ${root}/share/metainfo/*.metainfo.xml)
file(GLOB icons ${root}/share/icons/hicolor/*/apps/*)
file(GLOB click ${root}/share/roost/sounds/click.*)
if(NOT click)
  message(FATAL_ERROR "the install has no sounds")
endif()
foreach(need bin/roost share/roost/text/index.txt share/roost/fonts/LICENCE-DejaVu share/roost/sprites/logo.svg
        share/doc/roost/copyright share/doc/roost/changelog.gz share/man/man6/roost.6.gz)
  if(NOT EXISTS ${root}/${need})
    message(FATAL_ERROR "the install has no ${need}")
  endif()
endforeach()
list(LENGTH icons icon_count)
if(NOT desktop OR NOT metainfo OR icon_count LESS 9)
  message(FATAL_ERROR "the install lacks its desktop entry, metadata or icons (${desktop} ${metainfo} ${icons})")
endif()

get_filename_component(name ${SCRIPT} NAME)
file(COPY ${SCRIPT} DESTINATION ${work}/run)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${work}/home --unset=XDG_DATA_HOME
          ${root}/bin/roost --headless --script ${name}
  WORKING_DIRECTORY ${work}/run
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed the script (exit status ${rc}); the tree is in ${work}")
endif()
string(FIND "${out}" "Assets from ${root}/share/roost" at)
if(at LESS 0)
  message(FATAL_ERROR "the installed game did not take its assets from ${root}/share/roost")
endif()
if(NOT EXISTS ${work}/home/.local/share/Roost/Roost/Settings.json)
  message(FATAL_ERROR "the installed game kept no settings in the default data directory under HOME")
endif()
file(REMOVE_RECURSE ${work})
