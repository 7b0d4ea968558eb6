# Runs hostsim with an example plug-in (Ruler.aip, Stamp.aip) over one session and checks that it exits STATUS (0 when
# not given) and prints the expected lines in order, what it writes to the standard error after what it writes to the
# standard output.
# cmake -DHOSTSIM=... -DPLUGIN=... -DSTEPS="--open|FILE|--tools" -DEXPECT="LINE|LINE" [-DSTATUS=N] -P HostsimRuler.cmake
# STEPS and EXPECT are separated by "|" so that a step's value may hold spaces.
include(${CMAKE_CURRENT_LIST_DIR}/LinesInOrder.cmake)
string(REPLACE "|" ";" steps "${STEPS}")
string(REPLACE "|" ";" expected "${EXPECT}")
if(NOT PLUGIN)
    set(PLUGIN ${plugin})
endif()
execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} ${steps}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT STATUS)
    set(STATUS 0)
endif()
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "hostsim exited with ${status}, not ${STATUS}\n${output}\n${errors}")
endif()
string(APPEND output "${errors}")
lines_in_order("${output}" "${expected}" "hostsim did not print")
