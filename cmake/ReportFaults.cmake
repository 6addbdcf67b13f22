# The end of a check script: each fault printed unwrapped on a line of its own, then the check fails
# saying how many there were and of what; with none it says what holds.
function(report_faults faults what holds)
  if(faults)
    foreach(fault IN LISTS faults)
      message("${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} ${what}")
  endif()
  message(STATUS "${holds}")
endfunction()
