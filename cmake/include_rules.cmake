# The layers' one-way arrows, checked when the build is configured: a source that includes a
# header of a layer above its own stops the configuration with the file and the line, so the
# graph cannot drift while every target still happens to link.
#   varnholt_forbid_includes(FOLDER PATTERN WHY [ALLOW FILE:INCLUDE...]): no file under
#   src/FOLDER may include a path that matches PATTERN (a regular expression over the text
#   between the quotes or brackets), except where an ALLOW entry names the file (a regular
#   expression over its name) and the include (a regular expression like PATTERN).
function(varnholt_forbid_includes folder pattern why)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "ALLOW")
    set_property(GLOBAL APPEND PROPERTY varnholt_ruled_folders "${folder}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h"
         "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${pattern})")
        get_filename_component(name "${file}" NAME)
        foreach(allowed IN LISTS arg_ALLOW)
            string(REGEX MATCH "^([^:]+):(.+)$" pair "${allowed}")
            set(allowed_file "${CMAKE_MATCH_1}")
            set(allowed_include "${CMAKE_MATCH_2}")
            if(name MATCHES "^(${allowed_file})$" AND lines)
                list(FILTER lines EXCLUDE REGEX "[\"<](${allowed_include})")
            endif()
        endforeach()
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
# Inside the simulation: the catalogues below the duel and its services, and those below the match.
varnholt_forbid_includes(data "services/|game/" "src/data, the catalogues, may not use the duel or the match")
varnholt_forbid_includes(services "game/" "src/services stand below the match (src/game), which asks them")
# The simulation builds without Qt, OpenGL or any layer of the application.
foreach(folder core data game services)
    varnholt_forbid_includes(${folder} "Q[A-Za-z]*[>\"./]|qt|app_core/|net/|world/|ui/|ui_base/|GL/"
        "the simulation (src/core, src/data, src/game, src/services) is pure C++ without Qt")
endforeach()
# The 3D world sits below the interface: only the shared pieces of ui_base are open to it.
varnholt_forbid_includes(world "ui/|net/|main/"
    "src/world may not include the interface (src/ui), the network or the shell; shared pieces go to src/ui_base")
# The application's services use only the simulation below them.
varnholt_forbid_includes(app_core "net/|world/|ui/|ui_base/|main/"
    "src/app_core may use only the simulation (src/core, src/data, src/game, src/services)")
# The network layer stands on the simulation and the application's services.
varnholt_forbid_includes(net "world/|ui/|ui_base/|main/"
    "src/net may use only the simulation and src/app_core")
# The pieces the world and the interface share stand on the simulation and Qt Gui alone.
varnholt_forbid_includes(ui_base "app_core/|net/|world/|ui/|main/"
    "src/ui_base may use only the simulation and Qt Gui: the world and the interface both build on it")
# The interface is below the shell that routes between its screens.
varnholt_forbid_includes(ui "main/" "src/ui may not include the shell (src/main)")

# Inside the interface, from the bottom: painting and text primitives, the controls, the kit
# (theme, UiKit, the skins and the arena panels, the seams and the helpers the screens share),
# then the screen folders. A screen folder includes another only to hold its screen.
varnholt_forbid_includes(ui/paint "ui/(controls|kit|menu|draft|match_hud|screens|devtools)/"
    "src/ui/paint holds the painting and text primitives under the controls: it may use no other ui folder")
varnholt_forbid_includes(ui/controls "ui/(kit|menu|draft|match_hud|screens|devtools)/"
    "src/ui/controls may use only src/ui/paint; the look a control needs is passed in or painted there")
varnholt_forbid_includes(ui/kit "ui/(menu|draft|match_hud|screens|devtools)/"
    "src/ui/kit is the shared look under every screen: it may use only src/ui/controls and src/ui/paint")
varnholt_forbid_includes(ui/menu "ui/(draft|match_hud|screens|devtools)/"
    "src/ui/menu may not include another screen folder; shared look and helpers go to src/ui/kit")
varnholt_forbid_includes(ui/draft "ui/(menu|match_hud|screens|devtools)/"
    "src/ui/draft may not include another screen folder; shared look and helpers go to src/ui/kit")
varnholt_forbid_includes(ui/match_hud "ui/(menu|draft|screens|devtools)/"
    "src/ui/match_hud may not include another screen folder; shared look and helpers go to src/ui/kit")
varnholt_forbid_includes(ui/screens "ui/(menu|draft|match_hud|devtools)/"
    "src/ui/screens may include the menu only for the lobby screen to hold the menu client, and the HUD only for the match screen to hold it; shared look and helpers go to src/ui/kit"
    ALLOW "lobby_screen[a-z_]*\\.(h|cpp):ui/menu/" "match_screen[a-z_]*\\.(h|cpp):ui/match_hud/")
varnholt_forbid_includes(ui/devtools "ui/(menu|draft|match_hud|screens)/"
    "src/ui/devtools may not include a screen folder; shared look and helpers go to src/ui/kit")

# Every folder of src/ and of src/ui/ has its rule above, so a new folder cannot slip past the
# check; src/main is the top and may include every layer.
file(GLOB varnholt_folders LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/src"
     "${PROJECT_SOURCE_DIR}/src/*" "${PROJECT_SOURCE_DIR}/src/ui/*")
get_property(varnholt_ruled GLOBAL PROPERTY varnholt_ruled_folders)
foreach(folder IN LISTS varnholt_folders)
    if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/src/${folder}" AND NOT folder STREQUAL "main"
       AND NOT folder IN_LIST varnholt_ruled)
        message(FATAL_ERROR "src/${folder} has no include rule in cmake/include_rules.cmake")
    endif()
endforeach()
