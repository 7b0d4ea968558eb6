# Builds an example plug-in as a plug-in's own project is built: the framework installed from this build as a CMake
# package (component vkc) into a fresh folder, the example configured and built on its own against that alone, with
# the same compiler and compiler cache; then hostsim loads what it made and plays STEPS, expecting the lines EXPECT
# (both separated by "|") in order. Every resource the plug-in's table was made from comes from the example's folder
# or the installed package: none is read from the framework's tree.
# CXX_FLAGS are the plug-in project's own compiler flags (-Werror, say), added to what vkc_plugin gives it.
# cmake -DBUILD=... -DEXAMPLE=... -DWORK=... -DGENERATOR=... -DCXX=... [-DLAUNCHER=...] -DBUILD_TYPE=... -DHOSTSIM=...
#       -DPLUGIN_NAME=... -DSTEPS=... -DEXPECT=... [-DCXX_FLAGS=...] -P OutsideBuild.cmake
function(run what)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} failed (${status})\n${output}\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run("installing the framework" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix --component vkc)
set(launcher)
if(LAUNCHER)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run("configuring ${EXAMPLE}" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/build -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX} ${launcher} -DCMAKE_PREFIX_PATH=${WORK}/prefix
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run("building ${EXAMPLE}" ${CMAKE_COMMAND} --build ${WORK}/build)
set(plugin ${WORK}/build/${PLUGIN_NAME}.aip)
if(NOT EXISTS ${plugin})
    message(FATAL_ERROR "the build made no ${plugin}")
endif()

# The files the resource table was generated from, as vkc_resource_table wrote them down.
file(STRINGS ${WORK}/build/${PLUGIN_NAME}_resources/resources.cmake resources REGEX "^vkc_res\\(")
if(NOT resources)
    message(FATAL_ERROR "the build of ${EXAMPLE} lists no resource")
endif()
foreach(resource IN LISTS resources)
    if(NOT resource MATCHES "\\[=\\[([^]]*)\\]=\\]\\)$")
        message(FATAL_ERROR "no file in ${resource}")
    endif()
    set(file "${CMAKE_MATCH_1}")
    string(FIND "${file}" "${WORK}/prefix/" in_package)
    string(FIND "${file}" "${EXAMPLE}/" in_example)
    if(NOT in_package EQUAL 0 AND NOT in_example EQUAL 0)
        message(FATAL_ERROR "the plug-in's resource ${file} is from neither the installed package nor ${EXAMPLE}")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/HostsimRuler.cmake)
