cmake_minimum_required(VERSION 3.25)
# The include check on a tree of its own: each case is a file, its text, and the fault line the check must
# print for it ("" when the file keeps the rules). Then the same tree without the faults must pass.
set(cases
  "arcade/Climb.cpp|#include <vector>\n#include \"../betting/GameManager.h\"\n|arcade/Climb.cpp:2: an include climbs"
  "arcade/Angled.h|// a header\n\n#include <fight/../shell/Game.h>\n|arcade/Angled.h:3: an include climbs"
  "shell/Peek.cpp|#include \"engine/detail/SvgCache.h\"\n|shell/Peek.cpp:1: engine/detail/SvgCache.h is private to engine/"
  "engine/Own.cpp|#include \"devtools/detail/ScriptParser.h\"\n|engine/Own.cpp:1: devtools/detail/ScriptParser.h is private to devtools/"
  "tests/Climb.cpp|#include \"../engine/Runtime.h\"\n|tests/Climb.cpp:1: an include climbs"
  "engine/Inside.cpp|#include \"engine/detail/SvgCache.h\"\n|"
  "tests/engine/Inside.cpp|#include \"engine/detail/SvgCache.h\"\n|"
  "shell/Dots.cpp|#include \"shell/Game..h\"\n#include \"shell/Game.h\" // ../not an include\n|")

function(write_tree with_faults)
  file(REMOVE_RECURSE ${WORK})
  foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 text)
    list(LENGTH parts n)
    set(fault "")
    if(n GREATER 2)
      list(GET parts 2 fault)
    endif()
    if(fault STREQUAL "" OR with_faults)
      string(REPLACE "\\n" "\n" text "${text}")
      file(WRITE ${WORK}/${name} "${text}")
    endif()
  endforeach()
endfunction()

function(run_check out_rc out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DFOLDERS=engine,devtools,arcade,shell -DOPEN_FOLDERS=tests
            -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

write_tree(TRUE)
run_check(rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with faults:\n${text}")
endif()
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(LENGTH parts n)
  set(fault "")
  if(n GREATER 2)
    list(GET parts 2 fault)
  endif()
  if(fault STREQUAL "")
    string(FIND "${text}" "${name}:" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the check blamed ${name}, which keeps the rules:\n${text}")
    endif()
  else()
    string(FIND "${text}" "\n${fault}" at)
    string(FIND "${text}" "${fault}" at_start)
    if(at EQUAL -1 AND NOT at_start EQUAL 0)
      message(FATAL_ERROR "the check did not print \"${fault}\" on a line of its own:\n${text}")
    endif()
  endif()
endforeach()

write_tree(FALSE)
run_check(rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check failed a tree that keeps the rules:\n${text}")
endif()
file(REMOVE_RECURSE ${WORK})
