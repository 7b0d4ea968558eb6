# Runs hostsim with Ruler.aip over one session and checks that it exits 0 and prints the plug-in's lines in order.
# cmake -DHOSTSIM=... -DPLUGIN=... -DDOCUMENT=... -P HostsimRuler.cmake
execute_process(
    COMMAND ${HOSTSIM} --plugin ${PLUGIN} --open ${DOCUMENT}
            --tool Ruler --drag 100,100 300,100 --draw --wait 1
            --menu "Tool Palettes Ruler" --drag 100,100 200,110 --shift --draw --close
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "hostsim exited with ${status}\n${output}\n${errors}")
endif()
# Each line must come after the one before it; other lines may come between.
set(expected
    "ruler: selected"
    "ruler: from 100.00, 100.00"
    "ruler: 200.00 pt from 100.00, 100.00 to 300.00, 100.00"
    "ruler: drew 200.00 pt"
    "ruler: blink off"
    "ruler: blink on"
    "ruler: tool chosen from the menu"
    "ruler: 100.50 pt from 100.00, 100.00 to 200.50, 100.00"
    "ruler: drew 100.50 pt"
    "ruler: document closed")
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
