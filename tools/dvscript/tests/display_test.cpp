// Where a script's windows go: onto the desktop's display when there is one, and nowhere without
// one, where the members that need a window raise their error instead of waiting for ever.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr char kScript[] = "Title = \"Script Preview\"\n"
                           "DrawText \"Hello\", 1, 1\n"
                           "PreviewDoc\n"
                           "PrintDocWithDialog\n"
                           "? PageNumber\n";

class ScriptRun {
public:
    explicit ScriptRun(const QProcessEnvironment& display) {
        QFile script(dir_.filePath("preview.dvs"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kScript);
        script.close();
        auto env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        for (const QString& name : display.keys())
            env.insert(name, display.value(name));
        env.insert("AMPLETON_COM_REGISTRY", dir_.filePath("registry"));
        // The preview's saved place and state are the user's: other tests leave theirs there.
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("AMPLETON_PRINTERS", "pdf");
        process_.setProcessEnvironment(env);
        process_.start(DVSCRIPT_PROGRAM, {script.fileName()});
        EXPECT_TRUE(process_.waitForStarted());
    }
    ~ScriptRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Its output once it ended by itself within `ms`; empty when it did not.
    std::optional<std::string> output(int ms) {
        if (!process_.waitForFinished(ms))
            return std::nullopt;
        return process_.readAllStandardOutput().toStdString();
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
};

TEST(DvscriptDisplay, WithoutAScreenTheWindowMembersRaiseAndTheScriptGoesOn) {
    ScriptRun run{QProcessEnvironment()};
    const auto out = run.output(60000);
    ASSERT_TRUE(out) << "the script did not end";
    EXPECT_EQ(*out, "error 279: There is no screen to show the preview on. Run the program on a "
                    "desktop, or print with PrintDoc, which needs no window.\n"
                    "error 280: There is no screen to show the print dialog on. Run the program on "
                    "a desktop, or print with PrintDoc, which needs no window.\n"
                    "1\n");
}

// A virtual X display for one test, on a display number of its own.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 90 + ::getpid() % 400; n < 1000 && name_.isEmpty(); n += 7) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            server_.start("Xvfb", {QStringLiteral(":%1").arg(n), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"});
            if (!server_.waitForStarted())
                return;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            QElapsedTimer clock;
            clock.start();
            while (!QFile::exists(socket) && server_.state() == QProcess::Running &&
                   clock.elapsed() < 10000)
                QThread::msleep(20);
            if (QFile::exists(socket) && server_.state() == QProcess::Running)
                name_ = QStringLiteral(":%1").arg(n);
            else
                server_.kill(), server_.waitForFinished();
        }
    }
    ~VirtualDisplay() {
        server_.terminate();
        server_.waitForFinished();
    }
    QString name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// What a person does at the display: waits for the window of that caption, gives it the keyboard
// and presses Esc, until the window has gone (a window just mapped may refuse the focus at first).
bool pressEscapeIn(const QString& display, const QString& caption) {
    auto xdotool = [&](const QStringList& args) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start("timeout", QStringList{"30", "xdotool"} + args);
        p.waitForFinished(40000);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed()
                                 : QString();
    };
    const QString window = xdotool({"search", "--sync", "--onlyvisible", "--name", caption});
    if (window.isEmpty())
        return false;
    for (int attempt = 0; attempt < 50; ++attempt) {
        xdotool({"windowfocus", "--sync", window, "key", "Escape"});
        QThread::msleep(100);
        if (xdotool({"search", "--onlyvisible", "--name", caption}).isEmpty())
            return true;
    }
    return false;
}

TEST(DvscriptDisplay, OnADesktopThePreviewShowsAndEscReturnsToTheScript) {
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
            << tool << " is missing: scripts/install-deps installs it";
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment onDisplay;
    onDisplay.insert("DISPLAY", display.name());
    ScriptRun run(onDisplay);

    EXPECT_TRUE(pressEscapeIn(display.name(), "Script Preview")) << "no preview window shown";
    // Then the print dialog, which Esc cancels too.
    EXPECT_TRUE(pressEscapeIn(display.name(), "Print Document")) << "no print dialog shown";
    const auto out = run.output(30000);
    ASSERT_TRUE(out) << "the script did not go on";
    EXPECT_EQ(*out, "1\n");
}

} // namespace
