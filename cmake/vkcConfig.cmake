# The framework as an installed CMake package. find_package(vkc) gives the target vkc::vkc (the whole framework and
# the stand-ins it stands on) and the functions vkc_plugin and vkc_resource_table, as in the framework's own tree.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(Boost 1.74 COMPONENTS thread date_time system)
find_dependency(OpenSSL COMPONENTS Crypto)
if(NOT TARGET vkc::vkc)
    include(${CMAKE_CURRENT_LIST_DIR}/vkcTargets.cmake)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/VkcResources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VkcPlugin.cmake)
