#pragma once
// AudioBuses: the operations on the mixer's named buses that the settings use to apply the
// player's volumes. The audio service implements it and installs itself at start-up; tests
// install a fake. With none installed the volumes are kept but have nothing to apply to.

#include <string>

class AudioBuses {
  public:
    virtual ~AudioBuses() = default;
    // Creates the buses "Master", "Music", "SFX" (and their children) when missing.
    virtual void ensure_buses() = 0;
    virtual bool has_bus(const std::string& name) const = 0;
    virtual void set_bus_mute(const std::string& name, bool mute) = 0;
    virtual void set_bus_volume_db(const std::string& name, double db) = 0;

    static AudioBuses* installed() { return installed_; }
    static void install(AudioBuses* buses) { installed_ = buses; }
    static void reset_for_tests() { installed_ = nullptr; }

  private:
    inline static AudioBuses* installed_ = nullptr;
};
