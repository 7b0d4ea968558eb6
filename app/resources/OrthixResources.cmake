# orthix_resource_table(<target>): compiles Orthix's resource table into <target>: the property list (kind SPEA,
# interface version 2, entry point "PluginMain", name "Orthix") and the resources of resources.txt.
set(ORTHIX_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orthix_resource_table target)
    vkc_resource_table(${target} NAME "Orthix" ENTRY_POINT PluginMain KIND SPEA INTERFACE_VERSION 2
                       LIST ${ORTHIX_RESOURCES_DIR}/resources.txt)
endfunction()
