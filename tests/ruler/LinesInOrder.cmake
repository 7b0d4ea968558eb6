# lines_in_order(OUTPUT LINES WHAT) stops the script unless each of LINES (a list) stands in OUTPUT as a whole line,
# each after the one before it (other lines may come between); the message is WHAT, the line, and OUTPUT.
function(lines_in_order output lines what)
    set(rest "${output}")
    foreach(line IN LISTS lines)
        string(FIND "${rest}" "${line}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${what} \"${line}\" where expected\n${output}")
        endif()
        string(LENGTH "${line}" length)
        math(EXPR after "${at} + ${length}")
        string(SUBSTRING "${rest}" ${after} -1 rest)
    endforeach()
endfunction()
