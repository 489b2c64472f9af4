#pragma once
// The bench of the settings screen tests: a temporary user folder, settings at their first-start
// values, an offscreen harness at 1280 x 720 holding one screen, and lookups by control name.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app_core/game_settings.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/screens/settings_screen.h"

class SettingsScreenTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        GameSettings::reset_for_tests();
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        rebuild();
    }
    // A new screen, reading the settings as the shell's start-up leaves them.
    void rebuild() {
        delete screen_;
        screen_ = new SettingsScreen;
        harness_->stage()->add_child(screen_);
        settle();
    }
    void TearDown() override {
        delete screen_;
        screen_ = nullptr;
        harness_.reset();
        GameSettings::reset_for_tests();
        UserDirTest::TearDown();
    }

    void settle(int frames = 20) { harness_->step(frames); }
    void click(const QString& name) {
        Control* control = harness_->find(name);
        ASSERT_TRUE(control) << name.toStdString();
        harness_->click(UiHarness::window_point(control));
        settle();
    }
    QString text_of(const QString& name) {
        if (auto* button = harness_->find_as<Button>(name)) return button->text();
        if (auto* label = harness_->find_as<Label>(name)) return label->text();
        return "<missing " + name + ">";
    }
    QString shown_keys() {
        QString keys;
        for (std::string_view action : GameSettings::BIND_ACTIONS)
            keys += text_of(QString::fromStdString("Key_" + std::string(action)));
        return keys;
    }
    // The bindings as a fresh load of the settings file reads them.
    std::string saved_keys() {
        GameSettings::reset_binds();
        GameSettings::load_settings();
        std::string keys;
        for (std::string_view action : GameSettings::BIND_ACTIONS) keys += char(GameSettings::keybind(action));
        return keys;
    }
    bool saved() const { return std::filesystem::exists(GameSettings::current_path()); }

    std::unique_ptr<UiHarness> harness_;
    SettingsScreen* screen_ = nullptr;
};

