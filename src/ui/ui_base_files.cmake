# Files of src/ui that the world needs as well (the font families, the rules of the floating
# combat texts): they build into ui_base, below both world and ui, so the world never links
# the ui. Names without the .cpp ending.
set(VARNHOLT_UI_BASE_FILES
    ui_fonts
    hud/hud_combat_feedback
)
