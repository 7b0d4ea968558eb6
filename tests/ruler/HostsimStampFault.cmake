# One failed host call under Stamp's command, end to end through hostsim: the command is told and taken back, and the
# records read back from the document the run left are the ones it opened.
# cmake -DHOSTSIM=... -DPLUGIN=... -DRECORDS=records.svg -DWORK=DIR [-DSTAMPED=1] -DSELECT=ID|all -DFAIL=SUITE:V:E@N
#       -DTOLD=LINE -DEXPECT="LINE|LINE" -P HostsimStampFault.cmake
# With STAMPED, the document opened is RECORDS stamped once without a failure (a record with marks 1 2 3 on "old").
include(${CMAKE_CURRENT_LIST_DIR}/LinesInOrder.cmake)
string(REPLACE "|" ";" expected "${EXPECT}")
file(MAKE_DIRECTORY ${WORK})
set(opened ${RECORDS})
if(STAMPED)
    set(opened ${WORK}/stamped.svg)
    execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} --open ${RECORDS} --select all --menu "Tool Palettes Stamp"
                            --save ${opened}
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the stamp before the failure exited with ${status}\n${output}\n${errors}")
    endif()
endif()
set(left ${WORK}/left.svg)
file(REMOVE ${left})
execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} --open ${opened} --select ${SELECT} --fail ${FAIL}
                        --menu "Tool Palettes Stamp" --save-at-end ${left}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "the failed stamp exited with ${status}, not 1\n${output}\n${errors}")
endif()
string(FIND "${output}${errors}" "${TOLD}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the failed stamp did not tell \"${TOLD}\"\n${output}\n${errors}")
endif()
execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} --open ${left} --select ${SELECT} --menu "Tool Palettes Read Stamps"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "reading the records back exited with ${status}\n${output}\n${errors}")
endif()
lines_in_order("${output}" "${expected}" "the records read back lack")
