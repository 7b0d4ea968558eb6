# Stamp meets a record it cannot take as its own, end to end through hostsim: it says so (or, for the document's
# count, fails the command and takes it back), and every value under its keys reads the same after the command.
# cmake -DHOSTSIM=... -DPLUGIN=... -DWORK=DIR -DDOCUMENT_RECORD=ENTRIES -DPATH_RECORD=ENTRIES [-DSTATUS=N]
#       -DEXPECT="LINE|LINE" -P HostsimStampRecords.cmake
# ENTRIES are the layer's and the path's records, "KEY:TYPE:VALUE" separated by "|"; an array (type 6) holds the
# integers its VALUE lists, separated by blanks. Stamp, then Read Stamps, run on a document of one layer and one path.
include(${CMAKE_CURRENT_LIST_DIR}/LinesInOrder.cmake)
function(entries_xml spec out)
    string(REPLACE "|" ";" entries "${spec}")
    set(xml "")
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "^([^:]+):([0-9]+):(.*)$" whole "${entry}")
        set(key ${CMAKE_MATCH_1})
        set(type ${CMAKE_MATCH_2})
        set(value "${CMAKE_MATCH_3}")
        if(type EQUAL 6)
            string(APPEND xml "<hostsim:entry key=\"${key}\" type=\"6\">")
            string(REPLACE " " ";" elements "${value}")
            foreach(element IN LISTS elements)
                string(APPEND xml "<hostsim:entry type=\"1\" value=\"${element}\"/>")
            endforeach()
            string(APPEND xml "</hostsim:entry>")
        else()
            string(APPEND xml "<hostsim:entry key=\"${key}\" type=\"${type}\" value=\"${value}\"/>")
        endif()
    endforeach()
    if(xml)
        set(xml "<hostsim:metadata>${xml}</hostsim:metadata>")
    endif()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# Every value under Stamp's keys, as hostsim lists them.
function(records file out)
    execute_process(COMMAND ${HOSTSIM} --open ${file} --records stamp.schema --records stamp.label --records stamp.marks
                            --records stamp.count --records stamp.total
                    OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "listing the records of ${file} exited with ${status}\n${listed}\n${errors}")
    endif()
    string(REGEX REPLACE "hostsim: opened [^\n]*\n" "" listed "${listed}")
    set(${out} "${listed}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
entries_xml("${DOCUMENT_RECORD}" layer_xml)
entries_xml("${PATH_RECORD}" path_xml)
set(opened ${WORK}/records.svg)
file(WRITE ${opened} "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\" width=\"100\" "
                     "height=\"100\"><g id=\"layer\">${layer_xml}<path id=\"P\" d=\"M10 10 L60 10 L60 60 Z\">"
                     "${path_xml}</path></g></svg>\n")
set(left ${WORK}/left.svg)
file(REMOVE ${left})
execute_process(COMMAND ${HOSTSIM} --plugin ${PLUGIN} --open ${opened} --select all --menu "Tool Palettes Stamp"
                        --menu "Tool Palettes Read Stamps" --save-at-end ${left}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT STATUS)
    set(STATUS 0)
endif()
if(NOT status EQUAL STATUS)
    message(FATAL_ERROR "hostsim exited with ${status}, not ${STATUS}\n${output}\n${errors}")
endif()
string(APPEND output "${errors}")
string(REPLACE "|" ";" expected "${EXPECT}")
lines_in_order("${output}" "${expected}" "hostsim did not print")
records(${opened} before)
records(${left} after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the records changed\nbefore:\n${before}\nafter:\n${after}\n${output}")
endif()
