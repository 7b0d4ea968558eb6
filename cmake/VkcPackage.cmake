# The framework installed as a CMake package (component "vkc"): its libraries and the win32 stand-in under lib/, every
# header of Sources/, standins/hostapi and standins/win32 in include/vkc/, and lib/cmake/vkc/ with the targets and the
# functions that make a plug-in. A plug-in's own project then needs only find_package(vkc) (docs/plugins.md).
# In this tree find_package(vkc) finds the targets already made, so the example plug-ins' CMakeLists.txt read the
# same here as in a project of their own.
set(vkc_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vkc)
install(TARGETS vkc ${VKC_LAYER_TARGETS} hostapi win32 EXPORT vkcTargets COMPONENT vkc
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(layer IN LISTS VKC_LAYER_TARGETS)
    string(REPLACE "vkc_" "" folder ${layer})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/Sources/${folder}/ DESTINATION ${VKC_INSTALL_INCLUDEDIR} COMPONENT vkc
            FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/standins/hostapi/ ${CMAKE_SOURCE_DIR}/standins/win32/include/
        DESTINATION ${VKC_INSTALL_INCLUDEDIR} COMPONENT vkc FILES_MATCHING PATTERN "*.h")
install(EXPORT vkcTargets NAMESPACE vkc:: DESTINATION ${vkc_config_dir} COMPONENT vkc)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/vkcConfig.cmake ${CMAKE_SOURCE_DIR}/cmake/VkcPlugin.cmake
              ${CMAKE_SOURCE_DIR}/cmake/VkcResources.cmake ${CMAKE_SOURCE_DIR}/cmake/plugin-exports.map
        DESTINATION ${vkc_config_dir} COMPONENT vkc)

# The resources of vkc_resource_table's WINDOW_RESOURCES: their files under resources/ and a list of their own naming
# those copies, so that a plug-in built against the package reads nothing of this tree.
vkc_read_resource_list(${VKC_WINDOW_RESOURCES} window)
set(installed_list "# The framework's resources for plug-ins with windows (vkc_resource_table's WINDOW_RESOURCES).\n")
set(installed_names)
foreach(type key lang file IN ZIP_LISTS window_TYPES window_KEYS window_LANGUAGES window_FILES)
    get_filename_component(name "${file}" NAME)
    if(name IN_LIST installed_names)
        message(FATAL_ERROR "${VKC_WINDOW_RESOURCES}: two files named ${name}; the package keeps them in one folder")
    endif()
    list(APPEND installed_names "${name}")
    string(APPEND installed_list "${type} ${key} ${lang} resources/${name}\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vkc-package/window-resources.txt CONTENT "${installed_list}" @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vkc-package/window-resources.txt DESTINATION ${vkc_config_dir}
        COMPONENT vkc)
install(FILES ${window_FILES} DESTINATION ${vkc_config_dir}/resources COMPONENT vkc)

file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/vkc-config.cmake
     "# Written by cmake/VkcPackage.cmake: in the framework's own tree its targets exist already.\n"
     "include(${CMAKE_SOURCE_DIR}/cmake/VkcPlugin.cmake)\n")
