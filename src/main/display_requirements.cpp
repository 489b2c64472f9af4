#include "main/display_requirements.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/console.h"

namespace display_requirements {

namespace {

const char* const SERVER_HINT = "; the dedicated host, varnholt --server, needs no display";

QtMessageHandler previous_handler = nullptr;

// Qt's messages while the guard holds, kept back: a start-up that fails says so in one line,
// one that goes on passes them on.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<HeldMessage>& held() {
    static std::vector<HeldMessage> messages;
    return messages;
}

// The detail of a display that could not be opened: Qt's own word on the connection (the
// platform plugin's last warning, "could not connect to display :1"), else the first line of
// its fatal message.
QString failure_detail(const QString& fatal) {
    const std::vector<HeldMessage>& messages = held();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->type != QtDebugMsg && it->type != QtInfoMsg && it->category.startsWith("qt.qpa"))
            return it->text.section('\n', 0, 0).trimmed();
    return fatal.section('\n', 0, 0).trimmed();
}

void fatal_to_exit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        held().push_back({type, QString::fromUtf8(context.category ? context.category : ""), message});
        return;
    }
    console::error("the display could not be opened (" + failure_detail(message).toStdString() + ")" +
                   SERVER_HINT);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::string missing_display(const std::vector<std::string>& args) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    for (const std::string& arg : args)
        if (arg == "-platform" || arg == "--platform") return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return std::string("no display to open the game window on (DISPLAY and WAYLAND_DISPLAY "
                       "are unset)") +
           SERVER_HINT;
}

FatalGuard::FatalGuard() { previous_handler = qInstallMessageHandler(fatal_to_exit); }

FatalGuard::~FatalGuard() {
    if (!active_) return;
    qInstallMessageHandler(previous_handler);
    previous_handler = nullptr;
    held().clear();
}

void FatalGuard::release() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(previous_handler);
    previous_handler = nullptr;
    for (const HeldMessage& m : held()) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held().clear();
}

std::string missing_opengl() {
    // A hidden widget of the kind the window draws in: showing it makes its context, or says
    // the platform has none for it.
    bool ok = false;
    QSurfaceFormat got;
    {
        QOpenGLWidget probe;
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        probe.resize(16, 16);
        probe.show();
        ok = probe.isValid();
        if (ok) got = probe.format();
        probe.hide();
    }
    const bool recent = got.majorVersion() * 10 + got.minorVersion() >= 33;
    if (ok && recent) return {};
    const std::string platform = QGuiApplication::platformName().toStdString();
    if (!ok)
        return "no OpenGL for the game window on the \"" + platform +
               "\" platform, so the 3D world cannot be drawn" + SERVER_HINT;
    return "the \"" + platform + "\" display gives OpenGL " + std::to_string(got.majorVersion()) +
           "." + std::to_string(got.minorVersion()) + ", the game needs 3.3 core" + SERVER_HINT;
}

}  // namespace display_requirements
