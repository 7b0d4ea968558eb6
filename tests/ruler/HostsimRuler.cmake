# Runs hostsim with an example plug-in (Ruler.aip, Stamp.aip) over one session and checks that it exits STATUS (0 when
# not given) and prints the expected lines in order, what it writes to the standard error after what it writes to the
# standard output.
# cmake -DHOSTSIM=... -DPLUGIN=... -DSTEPS="--open|FILE|--tools" -DEXPECT="LINE|LINE" [-DSTATUS=N] -P HostsimRuler.cmake
# STEPS and EXPECT are separated by "|" so that a step's value may hold spaces.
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
# Each line must come after the one before it; other lines may come between.
set(rest "${output}")
foreach(line IN LISTS expected)
    string(FIND "${rest}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "hostsim did not print \"${line}\" where expected\n${output}")
    endif()
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
