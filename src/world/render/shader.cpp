/*
 * Loads GLSL from the Qt resources and flattens its includes into one string. `expand_includes`
 * calls itself on each included text and reaches files only through the reader it is given, so its
 * input need not come from resources. A failed read throws nothing: it warns on the console and
 * leaves an #error line in the code.
 */
#include "world/render/shader.h"

#include <QFile>

#include "core/console.h"

namespace {

// This also stops a file that includes itself: includes expand at depths 0 to 3, and one met at
// depth 4 becomes an #error line.
constexpr int MAX_INCLUDE_DEPTH = 4;

bool read_shader_file(const std::string& file_name, std::string& text) {
    QFile file(QStringLiteral(":/shaders/") + QString::fromStdString(file_name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = file.readAll().toStdString();
    return true;
}

}  // namespace

std::string Shader::expand_includes(const std::string& code, const IncludeReader& read, int depth) {
    std::string out;
    size_t start = 0;
    while (start < code.size()) {
        size_t end = code.find('\n', start);
        if (end == std::string::npos) end = code.size();
        const std::string line = code.substr(start, end - start);
        start = end + 1;
        const size_t hash = line.find_first_not_of(" \t");
        const bool directive = hash != std::string::npos && line.compare(hash, 8, "#include") == 0;
        const size_t open = directive ? line.find('"', hash + 8) : std::string::npos;
        const size_t close = open != std::string::npos ? line.find('"', open + 1) : std::string::npos;
        // Lines that are no include, or lack a pair of quotes, are copied as they stand. A last
        // line without a newline gains one, so text that follows an include starts on its own
        // line.
        if (close == std::string::npos) {
            out += line;
            out += '\n';
            continue;
        }
        const std::string name = line.substr(open + 1, close - open - 1);
        std::string text;
        if (depth >= MAX_INCLUDE_DEPTH || !read(name, text)) {
            console::warn("Shader include '" + name + "' not found among the world shaders");
            out += "#error missing shader include\n";
            continue;
        }
        out += expand_includes(text, read, depth + 1);
        if (!out.empty() && out.back() != '\n') out += '\n';
    }
    return out;
}

std::shared_ptr<Shader> Shader::load(const std::string& name, Kind kind) {
    std::string code;
    if (!read_shader_file(name + ".glsl", code)) {
        console::warn("Shader '" + name + "' not found among the world shaders");
        return std::make_shared<Shader>(name, kind, "#error missing shader file\n");
    }
    return std::make_shared<Shader>(name, kind, expand_includes(code, read_shader_file));
}
