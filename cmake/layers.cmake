# Gathers the sources of one layer's library: every .cpp below the given folders, so a new
# file joins its layer without touching the build. src/CMakeLists.txt makes the libraries
# (sim, app_core, net, ui_base, world, ui, shell) and what each links; the include direction
# between the folders is checked by cmake/include_rules.cmake.
function(varnholt_collect out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
