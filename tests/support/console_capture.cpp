#include "support/console_capture.h"

ConsoleCapture::ConsoleCapture() {
    previous_ = console::set_sink([this](console::Level level, const std::string& line) {
        switch (level) {
            case console::Level::Info: infos_.push_back(line); break;
            case console::Level::Warning: warnings_.push_back(line); break;
            case console::Level::Error: errors_.push_back(line); break;
        }
    });
}

ConsoleCapture::~ConsoleCapture() { console::set_sink(previous_); }

int ConsoleCapture::count_problems(const std::string& fragment) const {
    int n = 0;
    for (const auto* list : {&warnings_, &errors_}) {
        for (const auto& line : *list) n += line.find(fragment) != std::string::npos;
    }
    return n;
}
