# What the framework's headers need of the compiler to build warning-free, for the framework itself and for every
# plug-in (one built with -Werror in Release too): gcc 12 at -O3 reports overlaps in libstdc++'s own string copies
# (char_traits::copy, as in an ordinary `" " + std::string(...)`) that cannot happen, a known false positive of that
# release.
set(VKC_COMPILER_QUIRKS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND VKC_COMPILER_QUIRKS -Wno-restrict)
endif()

# vkc_plugin(<target> SOURCES files... [OUTPUT_DIRECTORY dir])
# A host plug-in: a shared object named <target>.aip linked with the whole framework, exporting nothing but the
# entry point and the resource table (the table comes from vkc_resource_table on the same target). Without
# OUTPUT_DIRECTORY it goes to VKC_PLUGIN_OUTPUT_DIRECTORY when set (the framework's own tree sets its build folder),
# else to the plug-in's build folder.
function(vkc_plugin target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES" ${ARGN})
    if(NOT ARG_OUTPUT_DIRECTORY AND VKC_PLUGIN_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${VKC_PLUGIN_OUTPUT_DIRECTORY})
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".aip" CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    endif()
    # The entry point lives in the framework's core library and is pulled in by name; the static libraries export
    # everything they hold, so the version script keeps only the two.
    target_link_options(${target} PRIVATE -Wl,--version-script=${VKC_PLUGIN_EXPORTS} -Wl,--no-undefined
                                          -Wl,--undefined=PluginMain)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VKC_PLUGIN_EXPORTS})
    target_link_libraries(${target} PRIVATE vkc::vkc)
    target_compile_options(${target} PRIVATE ${VKC_COMPILER_QUIRKS})
endfunction()
set(VKC_PLUGIN_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/plugin-exports.map)
