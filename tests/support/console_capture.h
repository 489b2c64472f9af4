#pragma once
// Collects the console lines printed while it lives.

#include <string>
#include <vector>

#include "core/console.h"

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }
    // Number of warnings and errors whose text contains the fragment.
    int count_problems(const std::string& fragment) const;

private:
    console::Sink previous_;
    std::vector<std::string> warnings_, errors_, infos_;
};
