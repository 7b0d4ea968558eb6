# vkc_subsystem(NAME [DEPS targets...])
# One library per Sources/<NAME>/ folder, named vkc_<NAME>, its sources collected by glob so adding a class touches
# no shared list. DEPS are what lies below it; its own folder joins the include path of everything above it.
function(vkc_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS;ALONE" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
        add_library(vkc_${name} STATIC)
        vkc_unity_sources(vkc_${name} SOURCES ${srcs} DIR ${dir} ALONE ${ARG_ALONE})
        # The folder's headers in this tree; installed, every folder's stand together (cmake/VkcPackage.cmake).
        target_include_directories(vkc_${name} PUBLIC $<BUILD_INTERFACE:${dir}>
                                                      $<INSTALL_INTERFACE:${VKC_INSTALL_INCLUDEDIR}>)
        target_link_libraries(vkc_${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(vkc_${name} INTERFACE)
        if(EXISTS ${dir})
            target_include_directories(vkc_${name} INTERFACE $<BUILD_INTERFACE:${dir}>
                                                             $<INSTALL_INTERFACE:${VKC_INSTALL_INCLUDEDIR}>)
        endif()
        target_link_libraries(vkc_${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# vkc_test_area(NAME LIBS targets... [SOURCES extra...] [ALONE files...] [BATCH n] [OWN_PROCESS patterns...]
#               [TIMEOUT seconds])
# One GoogleTest executable test_<NAME> from tests/<NAME>/*.cpp. Every area carries the leak checker's rules for the
# text stack (its libraries' own caches) and, unless FAST_STACKS says the area draws no text, the slow allocation
# stacks they need (tests/support/LeakStacks.cpp): any shown window with a caption draws its title through Pango. The
# area's files are compiled in groups (vkc_unity_sources); ALONE names the files whose file-scope names clash with a
# neighbour's (or that open a namespace for the rest of the file), compiled on their own; BATCH sets the group size of
# an area whose shared fixture headers clash when two of its files meet.
# The area runs as one test, <NAME>.whole: every test of the program in one process, one after another. Starting a
# process per test cost more than most tests themselves, and one process is how a plug-in lives many times in one
# host: state one test leaves at file scope meets the next. GoogleTest's brief output keeps a failure's log to the
# failing tests, each named. OWN_PROCESS takes GoogleTest filter patterns of the tests that need a fresh process:
# those are left out of the whole run and registered one test per process. TIMEOUT bounds the whole run (300 s by
# default, above the 120 s scripts/test gives a single test, as the run holds the area's every test). SHARDS n splits
# an area that runs long into n runs, <NAME>.whole.1ofN ..., each a process holding every n-th test (GoogleTest's
# sharding), which ctest runs side by side: no one run comes near its time limit on a loaded machine, and each still
# lives through many tests in one process.
function(vkc_test_area name)
    cmake_parse_arguments(ARG "FAST_STACKS" "BATCH;TIMEOUT;SHARDS" "LIBS;SOURCES;ALONE;OWN_PROCESS" ${ARGN})
    if(ARG_BATCH)
        set(VKC_UNITY_BATCH ${ARG_BATCH})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${name} ${ARG_SOURCES})
    # A test's fixture sits in its file's anonymous namespace, while TEST_F derives the test's class from it at file
    # scope: compiled as the main file that is quiet, but a group includes the file, and the compiler then takes the
    # file for a header that may be included twice. Nothing is: the warning is an artefact of grouping there (gcc's
    # alone; clang has no such warning and would warn of the unknown option).
    set(group_options)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(group_options -Wno-subobject-linkage)
    endif()
    vkc_unity_sources(test_${name} SOURCES ${srcs} ALONE ${ARG_ALONE} GROUP_OPTIONS ${group_options})
    target_compile_options(test_${name} PRIVATE ${VKC_TEST_DEBUG})
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} test_fontconfig_leak GTest::gtest_main GTest::gmock
                          Threads::Threads)
    if(NOT ARG_FAST_STACKS)
        target_link_libraries(test_${name} PRIVATE test_slow_stacks)
    endif()
    set(whole_filter)
    if(ARG_OWN_PROCESS)
        list(JOIN ARG_OWN_PROCESS ":" own)
        set(whole_filter --gtest_filter=-${own})
        gtest_discover_tests(test_${name} TEST_FILTER ${own} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    # Started ahead of the single script tests when ctest has no timings of its own yet: an area takes longest.
    # A sanitizer makes every test several times dearer: twice the shards keep each run well within its limit.
    if(VKC_SANITIZE AND ARG_SHARDS)
        math(EXPR ARG_SHARDS "${ARG_SHARDS} * 2")
    endif()
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
        add_test(NAME ${name}.whole COMMAND test_${name} --gtest_brief=1 ${whole_filter}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name}.whole PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST 10)
        return()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(test ${name}.whole.${number}of${ARG_SHARDS})
        add_test(NAME ${test} COMMAND test_${name} --gtest_brief=1 ${whole_filter}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST 10 ENVIRONMENT
                                                "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# vkc_unity_sources(TARGET SOURCES files... [DIR folder] [ALONE names...] [GROUP_OPTIONS options...])
# Adds SOURCES to TARGET in groups of VKC_UNITY_BATCH, each group one generated file that includes its members, so
# that their headers are parsed and their templates instantiated once per group instead of once per file. The files
# named in ALONE are added as they are. A group includes its members by name, found through -iquote: the generated
# text is the same in every clone and __FILE__ stays relative, so the compiler cache shares the objects between
# worktrees as it does for single files. Only files of DIR (the current source folder by default) are grouped.
# GROUP_OPTIONS are compile options of the generated group files only.
# VKC_UNITY_BATCH 1 compiles every file on its own.
function(vkc_unity_sources target)
    cmake_parse_arguments(ARG "" "DIR" "SOURCES;ALONE;GROUP_OPTIONS" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(members)
    foreach(src IN LISTS ARG_SOURCES)
        get_filename_component(fname ${src} NAME)
        get_filename_component(dir ${src} DIRECTORY)
        if(fname IN_LIST ARG_ALONE OR VKC_UNITY_BATCH LESS 2 OR NOT dir STREQUAL ARG_DIR)
            target_sources(${target} PRIVATE ${src})
        else()
            list(APPEND members ${fname})
        endif()
    endforeach()
    list(LENGTH members count)
    if(count EQUAL 0)
        return()
    endif()
    target_compile_options(${target} PRIVATE -iquote ${ARG_DIR})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
    file(GLOB stale ${dir}/group_*.cpp)
    set(index 0)
    while(count GREATER 0)
        list(SUBLIST members 0 ${VKC_UNITY_BATCH} batch)
        list(LENGTH batch taken)
        math(EXPR count "${count} - ${taken}")
        if(count GREATER 0)
            list(SUBLIST members ${taken} -1 members)
        endif()
        set(content "// Generated by vkc_unity_sources: one group of ${target}'s files.\n")
        foreach(fname IN LISTS batch)
            string(APPEND content "#include \"${fname}\"\n")
        endforeach()
        set(group ${dir}/group_${index}.cpp)
        list(REMOVE_ITEM stale ${group})
        # Written only when it changes, so an unchanged area rebuilds nothing.
        file(CONFIGURE OUTPUT ${group} CONTENT "${content}" @ONLY)
        target_sources(${target} PRIVATE ${group})
        if(ARG_GROUP_OPTIONS)
            set_source_files_properties(${group} PROPERTIES COMPILE_OPTIONS "${ARG_GROUP_OPTIONS}")
        endif()
        math(EXPR index "${index} + 1")
    endwhile()
    # Groups left over from a larger area would only mislead whoever reads the folder.
    if(stale)
        file(REMOVE ${stale})
    endif()
endfunction()

# What a person runs and ships (the plug-in, hostsim) keeps its debug information in a file beside it, NAME.debug,
# which a debugger finds through the debug link: the loaded file holds code and data only.
function(vkc_debug_apart target)
    if(NOT VKC_SPLIT_DWARF OR NOT CMAKE_OBJCOPY)
        return()
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-debug --remove-section=.gdb_index
                --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()
