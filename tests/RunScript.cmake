# Runs one scenario script against the real game in a fresh, empty data directory. A script passes when it
# exits 0 and checked something: a script whose checks were all lost ("0 passed, 0 failed") proves nothing.
# SIZE (optional, like 960x720) plays it on a screen of that shape.
set(size_args)
if(SIZE)
  set(size_args --size ${SIZE})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Scratch.cmake)
execute_process(
  COMMAND ${ROOST} --headless --data-dir ${WORK} --script ${SCRIPT} ${size_args}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out
  ECHO_OUTPUT_VARIABLE
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  scratch_failed("script ${SCRIPT} failed (exit status ${rc})")
endif()
if(NOT out MATCHES "(^|\n)[1-9][0-9]* passed, 0 failed\n?$")
  scratch_failed("script ${SCRIPT} checks nothing: every script needs at least one expect")
endif()
scratch_passed()
