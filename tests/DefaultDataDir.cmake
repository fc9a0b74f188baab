# Two runs of the game as a player starts it: no --data-dir, HOME pointed at a fresh folder, so the saves land
# in the per-user data directory. The second run must find what the first one saved.
include(${CMAKE_CURRENT_LIST_DIR}/Scratch.cmake)
file(MAKE_DIRECTORY ${WORK}/home)
foreach(run first_run second_run)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${WORK}/home
            ${ROOST} --headless --script ${SESSIONS}/${run}.roost
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    scratch_failed("${run}.roost failed (exit status ${rc})")
  endif()
endforeach()
foreach(saved Settings.json SaveData.json preferences.json)
  if(NOT EXISTS ${WORK}/home/.local/share/Roost/Roost/${saved})
    scratch_failed("${saved} is not in the per-user data directory")
  endif()
endforeach()
scratch_passed()
