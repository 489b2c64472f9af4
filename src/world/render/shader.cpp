#include "world/render/shader.h"

#include <QFile>

#include "core/console.h"

std::shared_ptr<Shader> Shader::load(const std::string& name, Kind kind) {
    QFile file(QStringLiteral(":/shaders/") + QString::fromStdString(name) + QStringLiteral(".glsl"));
    if (!file.open(QIODevice::ReadOnly)) {
        console::warn("Shader '" + name + "' not found among the world shaders");
        return std::make_shared<Shader>(name, kind, "#error missing shader file\n");
    }
    return std::make_shared<Shader>(name, kind, file.readAll().toStdString());
}
