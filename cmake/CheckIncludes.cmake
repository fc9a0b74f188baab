cmake_minimum_required(VERSION 3.25)
# The include rules the folder libraries' include roots cannot hold by themselves, checked on every build:
# - no include climbs with "..": `#include "../betting/GameManager.h"` would reach a folder past the links;
# - a code folder's detail/ is its own: only engine/ includes "engine/detail/...", only devtools/
#   "devtools/detail/...". The tests and the benchmarks, which link everything, may look inside.
# Each fault is one line, "FILE:LINE: ...", and the build stops.
#
#   cmake -DROOT=<source dir> -DFOLDERS=<code folders> -DOPEN_FOLDERS=<other folders> [-DSTAMP=<file>]
#         -P cmake/CheckIncludes.cmake
# FOLDERS are held to both rules, OPEN_FOLDERS (tests, bench, fuzz, tools) to the first.
if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: give -DROOT=<source dir>")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" OPEN_FOLDERS "${OPEN_FOLDERS}")

set(faults)
# The line number of the first line of `text` that is `line`.
function(line_number text line out)
  string(FIND "${text}" "${line}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

foreach(folder ${FOLDERS} ${OPEN_FOLDERS})
  list(FIND FOLDERS ${folder} closed)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cc)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    if(NOT includes)
      continue()
    endif()
    file(RELATIVE_PATH name ${ROOT} ${source})
    set(text)
    foreach(include ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${include}")
      set(why)
      if(target MATCHES "(^|/)\\.\\.(/|$)")
        set(why "an include climbs with \"..\" (${target}): include our headers by their path from the top")
      elseif(closed GREATER -1 AND target MATCHES "^([A-Za-z_]+)/detail/")
        if(NOT CMAKE_MATCH_1 STREQUAL folder)
          set(why "${target} is private to ${CMAKE_MATCH_1}/, use its public headers")
        endif()
      endif()
      if(why)
        if(NOT text)
          file(READ ${source} text)
        endif()
        line_number("${text}" "${include}" line)
        list(APPEND faults "${name}:${line}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  # Each on a line of its own, unwrapped, so an editor can jump to it.
  foreach(fault ${faults})
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults n)
  message(FATAL_ERROR "${n} include rule(s) broken, listed above")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
