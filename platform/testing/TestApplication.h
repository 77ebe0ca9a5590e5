#pragma once
// One Qt application for a test executable, created on first use: a QGuiApplication where tests
// draw, measure and print, a QApplication where they show widgets. It is never destroyed: tearing
// it down among the exit handlers would outlive Qt's own globals.

#include <QGuiApplication>

namespace testsupport {

template <class App> App& testApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        // A process has one application; asking for widgets after a plain one cannot be met.
        App* app = qobject_cast<App*>(existing);
        if (!app)
            qFatal("the test application exists already, of a kind without %s",
                   App::staticMetaObject.className());
        return *app;
    }
    return *new App(argc, argv);
}

} // namespace testsupport
