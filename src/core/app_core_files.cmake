# Files of src/core that belong to the Qt-based application services (app_core) rather
# than to the pure simulation core. Names without the .cpp ending.
set(VARNHOLT_APP_CORE_FILES
    app_core_anchor
    audio_stream
    audio_mixer
    audio_output
    synth_sounds
    game_audio
    combat_sound_cues
    config_file
    game_settings
    graphics_quality
    profile_store
    startup_checks
)
