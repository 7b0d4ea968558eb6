# vkc_resource_table(<target>
#     NAME <plug-in name>
#     [ENTRY_POINT <symbol>]            default PluginMain
#     [KIND <four characters>]          default SPEA
#     [INTERFACE_VERSION <number>]      default 2
#     [WINDOW_RESOURCES]                the framework's dialog template, alert pictures and check marks
#     [RESOURCES <type> <id-or-name> <language> <file> ...]
#     [LIST <resource list file>])
#
# Compiles into <target> the resource table it exports to the host (HostResources.h: the function
# VkcResourceTable), holding the plug-in's property list ("PIPL" 16000, language 1033) and the listed resources.
# WINDOW_RESOURCES adds those of the list VKC_WINDOW_RESOURCES, which every plug-in that shows an alert, a dialog, a
# pop-up or a check box needs; the installed package carries the list and its files.
# A resource list file has one resource per line, "<type> <id-or-name> <language> <file>", files relative to the
# list; blank lines and lines starting with # and no digit are skipped. A type is a four-character code, a shorter one
# padded with spaces ("SVG" is "SVG "), or a number: "#5" (decimal, as RT_DIALOG) or "0x00535647" (hexadecimal, up to
# 32 bits). An id is a decimal number, anything else is a name. The table is generated at build time, so editing a
# resource file rebuilds it.

set(VKC_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
# Beside this file in the source tree (naming the files in app/resources) and in the installed package (naming its
# own copies), so a plug-in's project reads the same either way.
set(VKC_WINDOW_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/window-resources.txt)

# Reads a resource list into <prefix>_TYPES, _KEYS, _LANGUAGES and _FILES (absolute), one element per resource, and
# reconfigures when the list changes.
function(vkc_read_resource_list list_file prefix)
    get_filename_component(list_file "${list_file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(list_dir "${list_file}" DIRECTORY)
    if(NOT EXISTS "${list_file}")
        message(FATAL_ERROR "resource list not found: ${list_file}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    file(STRINGS ${list_file} lines)
    set(types)
    set(keys)
    set(languages)
    set(files)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#([^0-9]|$)")
            continue()
        endif()
        if(NOT line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([0-9]+)[ \t]+(.+)$")
            message(FATAL_ERROR "${list_file}: not \"type id-or-name language file\": ${line}")
        endif()
        list(APPEND types "${CMAKE_MATCH_1}")
        list(APPEND keys "${CMAKE_MATCH_2}")
        list(APPEND languages "${CMAKE_MATCH_3}")
        get_filename_component(file "${CMAKE_MATCH_4}" ABSOLUTE BASE_DIR ${list_dir})
        list(APPEND files "${file}")
    endforeach()
    set(${prefix}_TYPES "${types}" PARENT_SCOPE)
    set(${prefix}_KEYS "${keys}" PARENT_SCOPE)
    set(${prefix}_LANGUAGES "${languages}" PARENT_SCOPE)
    set(${prefix}_FILES "${files}" PARENT_SCOPE)
endfunction()

function(vkc_resource_table target)
    cmake_parse_arguments(ARG "WINDOW_RESOURCES" "NAME;ENTRY_POINT;KIND;INTERFACE_VERSION;LIST" "RESOURCES" ${ARGN})
    if(NOT ARG_NAME)
        message(FATAL_ERROR "vkc_resource_table(${target}): NAME is required")
    endif()
    if(NOT ARG_ENTRY_POINT)
        set(ARG_ENTRY_POINT PluginMain)
    endif()
    if(NOT DEFINED ARG_KIND)
        set(ARG_KIND SPEA)
    endif()
    if(NOT DEFINED ARG_INTERFACE_VERSION)
        set(ARG_INTERFACE_VERSION 2)
    endif()

    set(quads ${ARG_RESOURCES})
    list(LENGTH quads n)
    math(EXPR rest "${n} % 4")
    if(NOT rest EQUAL 0)
        message(FATAL_ERROR "vkc_resource_table(${target}): RESOURCES takes groups of type, id or name, language, file")
    endif()
    set(lists)
    if(ARG_WINDOW_RESOURCES)
        list(APPEND lists ${VKC_WINDOW_RESOURCES})
    endif()
    if(ARG_LIST)
        list(APPEND lists ${ARG_LIST})
    endif()
    foreach(list_file IN LISTS lists)
        vkc_read_resource_list(${list_file} listed)
        foreach(type key lang file IN ZIP_LISTS listed_TYPES listed_KEYS listed_LANGUAGES listed_FILES)
            list(APPEND quads "${type}" "${key}" "${lang}" "${file}")
        endforeach()
    endforeach()

    list(LENGTH quads n)
    set(files)
    set(spec "")
    set(i 0)
    while(i LESS n)
        list(SUBLIST quads ${i} 4 one)
        list(GET one 0 type)
        list(GET one 1 key)
        list(GET one 2 lang)
        list(GET one 3 file)
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        string(APPEND spec "vkc_res([=[${type}]=] [=[${key}]=] [=[${lang}]=] [=[${file}]=])\n")
        list(APPEND files ${file})
        math(EXPR i "${i} + 4")
    endwhile()

    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(spec_file ${dir}/resources.cmake)
    set(out ${dir}/VkcResourceTable.cpp)
    # Written only when it changes, so an unchanged list rebuilds nothing.
    set(content "set(PIPL_NAME [=[${ARG_NAME}]=])\nset(PIPL_ENTRY [=[${ARG_ENTRY_POINT}]=])\n")
    string(APPEND content "set(PIPL_KIND [=[${ARG_KIND}]=])\nset(PIPL_IVRS [=[${ARG_INTERFACE_VERSION}]=])\n${spec}")
    file(CONFIGURE OUTPUT ${spec_file} CONTENT "${content}" @ONLY)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DVKC_RESOURCES_SPEC=${spec_file} -DVKC_RESOURCES_OUT=${out} -P ${VKC_RESOURCES_SCRIPT}
        DEPENDS ${spec_file} ${files} ${VKC_RESOURCES_SCRIPT}
        COMMENT "Resource table of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
    target_link_libraries(${target} PRIVATE vkc::hostapi)
endfunction()

# ---- script mode: writes the table's C++ source from the spec file written above.

# The bytes of a 32-bit number as a little-endian hex string.
function(_vkc_le32 value out)
    math(EXPR v "${value}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${v}" 2 -1 v)
    string(LENGTH "${v}" len)
    if(len GREATER 8)
        message(FATAL_ERROR "${value} does not fit in 32 bits")
    endif()
    while(len LESS 8)
        string(PREPEND v "0")
        math(EXPR len "${len} + 1")
    endwhile()
    string(SUBSTRING "${v}" 0 2 b3)
    string(SUBSTRING "${v}" 2 2 b2)
    string(SUBSTRING "${v}" 4 2 b1)
    string(SUBSTRING "${v}" 6 2 b0)
    set(${out} "${b0}${b1}${b2}${b3}" PARENT_SCOPE)
endfunction()

# A four-character code as a number (first character in the high byte), shorter codes padded with spaces.
function(_vkc_fourcc code out)
    string(LENGTH "${code}" len)
    if(len GREATER 4 OR len EQUAL 0)
        message(FATAL_ERROR "\"${code}\" is not a four-character code")
    endif()
    while(len LESS 4)
        string(APPEND code " ")
        math(EXPR len "${len} + 1")
    endwhile()
    string(HEX "${code}" hex)
    set(${out} "0x${hex}" PARENT_SCOPE)
endfunction()

# A code as the resource compiler stores it: as a little-endian number, its characters reversed.
function(_vkc_code_bytes code out)
    _vkc_fourcc("${code}" number)
    _vkc_le32("${number}" bytes)
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# Zero-terminated text, padded with zeros to a multiple of four bytes; the length counts the padding.
function(_vkc_name_bytes text out_bytes out_len)
    string(HEX "${text}" hex)
    string(APPEND hex "00")
    string(LENGTH "${hex}" len)
    math(EXPR pad "(4 - (${len} / 2) % 4) % 4")
    while(pad GREATER 0)
        string(APPEND hex "00")
        math(EXPR pad "${pad} - 1")
    endwhile()
    string(LENGTH "${hex}" len)
    math(EXPR len "${len} / 2")
    set(${out_bytes} "${hex}" PARENT_SCOPE)
    set(${out_len} "${len}" PARENT_SCOPE)
endfunction()

function(_vkc_property out vendor key data_hex)
    string(LENGTH "${data_hex}" len)
    math(EXPR len "${len} / 2")
    _vkc_code_bytes("${vendor}" v)
    _vkc_code_bytes("${key}" k)
    _vkc_le32(0 id)
    _vkc_le32(${len} l)
    set(${out} "${v}${k}${id}${l}${data_hex}" PARENT_SCOPE)
endfunction()

function(_vkc_c_bytes hex out)
    if(hex STREQUAL "")
        set(${out} "0" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," bytes "${hex}")
    # Sixteen bytes to a line.
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VKC_RESOURCES_SPEC)
    set(entries "")
    set(arrays "")
    set(count 0)
    function(vkc_res type key lang file)
        if("${type}" MATCHES "^#([0-9]+)$")
            if(CMAKE_MATCH_1 GREATER 4294967295)
                message(FATAL_ERROR "resource type ${type} does not fit in 32 bits")
            endif()
            math(EXPR type_code "${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
        elseif("${type}" MATCHES "^0[xX]([0-9a-fA-F]+)$")
            string(LENGTH "${CMAKE_MATCH_1}" digits)
            if(digits GREATER 8)
                message(FATAL_ERROR "resource type ${type} does not fit in 32 bits")
            endif()
            set(type_code "0x${CMAKE_MATCH_1}")
        else()
            _vkc_fourcc("${type}" type_code)
        endif()
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "resource file not found: ${file}")
        endif()
        file(READ "${file}" hex HEX)
        string(LENGTH "${hex}" size)
        math(EXPR size "${size} / 2")
        _vkc_c_bytes("${hex}" bytes)
        string(APPEND arrays "// ${file}\nalignas(4) const uint8_t r${count}[] = {\n    ${bytes}};\n")
        if("${key}" MATCHES "^-?[0-9]+$")
            set(id_and_name "${key}, nullptr")
        else()
            string(REPLACE "\\" "\\\\" name "${key}")
            string(REPLACE "\"" "\\\"" name "${name}")
            set(id_and_name "0, \"${name}\"")
        endif()
        string(APPEND entries "    {${type_code}u, ${id_and_name}, ${lang}, r${count}, ${size}u},\n")
        math(EXPR count "${count} + 1")
        set(arrays "${arrays}" PARENT_SCOPE)
        set(entries "${entries}" PARENT_SCOPE)
        set(count "${count}" PARENT_SCOPE)
    endfunction()

    include(${VKC_RESOURCES_SPEC})

    # The property list: marker 1, version 0, four properties.
    _vkc_code_bytes("${PIPL_KIND}" kind)
    _vkc_property(p_kind ADBE kind "${kind}")
    _vkc_le32("${PIPL_IVRS}" ivrs)
    _vkc_property(p_ivrs ADBE ivrs "${ivrs}")
    _vkc_name_bytes("${PIPL_ENTRY}" entry_hex entry_len)
    _vkc_property(p_entry ADBE wx86 "${entry_hex}")
    _vkc_name_bytes("${PIPL_NAME}" name_hex name_len)
    _vkc_property(p_name ADBE pinm "${name_hex}")
    _vkc_le32(0 version)
    _vkc_le32(4 props)
    set(pipl "0100${version}${props}${p_kind}${p_ivrs}${p_entry}${p_name}")
    string(LENGTH "${pipl}" pipl_size)
    math(EXPR pipl_size "${pipl_size} / 2")
    _vkc_c_bytes("${pipl}" pipl_bytes)

    file(WRITE ${VKC_RESOURCES_OUT}.tmp
"// Generated by cmake/VkcResources.cmake from the plug-in's resource list. Do not edit.
#include <cstdint>

#include \"HostResources.h\"

namespace {

alignas(4) const uint8_t pipl[] = {
    ${pipl_bytes}};
${arrays}
const HostResourceEntry entries[] = {
    {kHostPropertyListType, kHostPropertyListId, nullptr, kHostLanguageEnglishUS, pipl, ${pipl_size}u},
${entries}};

const HostResourceTable table = {uint32_t(sizeof(entries) / sizeof(entries[0])), entries};

} // namespace

extern \"C\" __attribute__((visibility(\"default\"))) const HostResourceTable* VkcResourceTable() { return &table; }
")
    file(COPY_FILE ${VKC_RESOURCES_OUT}.tmp ${VKC_RESOURCES_OUT} ONLY_IF_DIFFERENT)
    file(REMOVE ${VKC_RESOURCES_OUT}.tmp)
endif()
