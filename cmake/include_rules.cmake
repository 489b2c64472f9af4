# The layers' one-way arrows, checked when the build is configured: a source that includes a
# header of a layer above its own stops the configuration with the file and the line, so the
# graph cannot drift while every target still happens to link.
#   varnholt_forbid_includes(FOLDER PATTERN WHY): no file under src/FOLDER may include a path
#   that matches PATTERN (a regular expression over the text between the quotes or brackets).
function(varnholt_forbid_includes folder pattern why)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h"
         "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${pattern})")
        if(lines)
            list(GET lines 0 first)
            file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${file}")
            message(FATAL_ERROR "${shown}: ${first}\n  ${why}")
        endif()
    endforeach()
endfunction()

# The simulation's foundation stands below the data files and everything built on them.
varnholt_forbid_includes(core "(data|game|services|app_core|net|world|ui|ui_base)/"
    "src/core is the rules' foundation: it may not reach up into data/, the match or the app")
# The simulation builds without Qt, OpenGL or any layer of the application.
foreach(folder core data game services)
    varnholt_forbid_includes(${folder} "Q[A-Za-z]*[>\"./]|qt|app_core/|net/|world/|ui/|ui_base/|GL/"
        "the simulation (src/core, src/data, src/game, src/services) is pure C++ without Qt")
endforeach()
# The 3D world sits below the interface: only the shared pieces of ui_base are open to it.
varnholt_forbid_includes(world "ui/" "src/world may not include the interface (src/ui); shared pieces go to src/ui_base")
# The application's services use only the simulation below them.
varnholt_forbid_includes(app_core "net/|world/|ui/|ui_base/|main/"
    "src/app_core may use only the simulation (src/core, src/data, src/game, src/services)")
# The network layer stands on the simulation and the application's services.
varnholt_forbid_includes(net "world/|ui/|ui_base/|main/"
    "src/net may use only the simulation and src/app_core")
