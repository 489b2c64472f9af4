#pragma once
// Sound files and a resource root for the audio tests: clips of exact lengths written with
// libsndfile into a temporary resource root, and a fixture that resets the audio service.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/console_capture.h"
#include "support/temp_dir.h"

// Writes a mono tone of `seconds` at 22050 Hz; `format` is a libsndfile format code (16-bit
// WAV unless given). Returns false when libsndfile cannot write it.
bool write_tone(const std::filesystem::path& path, double seconds, int format = 0,
                int rate = 22050);

// A fresh audio service whose resource root is an empty temporary folder.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a clip below the resource root, e.g. clip("assets/audio/zuus_arc.wav", 0.3).
    void clip(const std::string& relative, double seconds, int format = 0);
    // Renders the mix for `seconds` of output.
    void render(double seconds);
    TempDir root_;
    ConsoleCapture quiet_;  // the missing-bed warnings of a bare resource root
};
