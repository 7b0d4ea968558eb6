# vkc_subsystem(NAME [DEPS targets...])
# One static library per Sources/<NAME>/ folder, named vkc_<NAME>, its sources collected by glob so adding a
# class touches no shared list. Libraries may depend on each other in cycles; CMake repeats them at link time.
function(vkc_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
    if(srcs)
        add_library(vkc_${name} STATIC ${srcs})
        target_compile_options(vkc_${name} PRIVATE ${VKC_WARNINGS})
        target_link_libraries(vkc_${name} PUBLIC vkc_includes ${ARG_DEPS})
        # Twice is not always enough: an object pulled in on the second pass can need one of the first.
        set_property(TARGET vkc_${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
    else()
        add_library(vkc_${name} INTERFACE)
        target_link_libraries(vkc_${name} INTERFACE vkc_includes ${ARG_DEPS})
    endif()
endfunction()

# vkc_test_area(NAME LIBS targets... [SOURCES extra...])
# One GoogleTest executable test_<NAME> from tests/<NAME>/*.cpp, registered with CTest by discovery.
function(vkc_test_area name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${name} ${srcs} ${ARG_SOURCES})
    target_compile_options(test_${name} PRIVATE ${VKC_WARNINGS})
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
