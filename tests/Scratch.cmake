# Included by the test scripts: a relative WORK names the test's throwaway folder under the temp folder
# ($TMPDIR, else /tmp), which ./setup.sh puts on a tmpfs where the machine has one. The folder is emptied
# first; the test removes it once it passes and leaves it, for a look, when it fails.
if(NOT IS_ABSOLUTE "${WORK}")
  set(tmp "$ENV{TMPDIR}")
  if(NOT tmp)
    set(tmp /tmp)
  endif()
  set(WORK "${tmp}/${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(scratch_passed)
  file(REMOVE_RECURSE ${WORK})
endfunction()
function(scratch_failed message)
  message(FATAL_ERROR "${message} (its data folder is kept: ${WORK})")
endfunction()
