# orthix_resource_table(<target>): compiles Orthix's resource table into <target>: the property list (kind SPEA,
# interface version 2, entry point "PluginMain", name "Orthix"), the framework's window resources and those of
# resources.txt.
set(ORTHIX_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orthix_resource_table target)
    vkc_resource_table(${target} NAME "Orthix" ENTRY_POINT PluginMain KIND SPEA INTERFACE_VERSION 2 WINDOW_RESOURCES
                       LIST ${ORTHIX_RESOURCES_DIR}/resources.txt)
endfunction()
