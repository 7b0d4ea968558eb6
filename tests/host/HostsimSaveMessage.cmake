# Runs hostsim with a save whose folder cannot be made durable (the shim preloaded): the run exits 1 and says the file
# was written. cmake -DHOSTSIM=... -DSHIM=... -DOPEN=... -DOUT=... -P HostsimSaveMessage.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${SHIM} ASAN_OPTIONS=verify_asan_link_order=0
                        ${HOSTSIM} --open ${OPEN} --save ${OUT}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "hostsim exited with ${status}, not 1\n${output}\n${errors}")
endif()
set(said "hostsim: ${OUT}: written, but its folder could not be made durable: Input/output error")
string(FIND "${output}${errors}" "${said}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "hostsim did not say \"${said}\"\n${output}\n${errors}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "the file said written is not there")
endif()
