# vkc_subsystem(NAME [DEPS targets...])
# One library per Sources/<NAME>/ folder, named vkc_<NAME>, its sources collected by glob so adding a class touches
# no shared list. DEPS are what lies below it; its own folder joins the include path of everything above it.
function(vkc_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
        add_library(vkc_${name} STATIC ${srcs})
        target_compile_options(vkc_${name} PRIVATE ${VKC_WARNINGS})
        target_include_directories(vkc_${name} PUBLIC ${dir})
        target_link_libraries(vkc_${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(vkc_${name} INTERFACE)
        if(EXISTS ${dir})
            target_include_directories(vkc_${name} INTERFACE ${dir})
        endif()
        target_link_libraries(vkc_${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# vkc_test_area(NAME LIBS targets... [SOURCES extra...])
# One GoogleTest executable test_<NAME> from tests/<NAME>/*.cpp, registered with CTest by discovery. Every area
# carries the leak checker's fontconfig suppression: any shown window with a caption draws its title through Pango.
function(vkc_test_area name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${name} ${srcs} ${ARG_SOURCES})
    target_compile_options(test_${name} PRIVATE ${VKC_WARNINGS})
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} test_fontconfig_leak GTest::gtest_main GTest::gmock
                          Threads::Threads)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
