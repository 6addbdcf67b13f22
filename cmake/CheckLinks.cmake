# Fails when one of the given targets links, directly or through other libraries, SQLite or pugixml: the
# numeric core and its tests calculate from records alone, with no database or file format behind them.
#   cmake -DCLOSURES=<folder of LinkClosure.cmake's files> -DTARGETS=a,b -P CheckLinks.cmake
# Every offending library is printed on a line of its own: "<target> links <library> (through <chain>)".
include(${CMAKE_CURRENT_LIST_DIR}/ReportFaults.cmake)

if(NOT CLOSURES OR NOT TARGETS)
  message(FATAL_ERROR "CLOSURES (the folder of link closures) and TARGETS (the targets to check) must be set")
endif()

string(REPLACE "," ";" targets "${TARGETS}")
set(faults "")
foreach(target IN LISTS targets)
  if(NOT EXISTS ${CLOSURES}/${target}.txt)
    message(FATAL_ERROR "No link closure of ${target} in ${CLOSURES}")
  endif()
  file(STRINGS ${CLOSURES}/${target}.txt lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\\|.*$" "" library "${line}")
    string(REGEX REPLACE "^[^|]*\\|" "" chain "${line}")
    # By name or by file: an imported target, its underlying target or a plain path to the library.
    string(TOLOWER "${library}" lower)
    if(lower MATCHES "sqlite|pugixml")
      list(APPEND faults "${target} links ${library} (through ${chain})")
    endif()
  endforeach()
endforeach()

report_faults("${faults}" "libraries the numeric core must not link"
              "${TARGETS}: no database or file format library linked")
