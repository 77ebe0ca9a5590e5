#include "platform/host/Screen.h"

#include <QGuiApplication>

namespace host {
namespace {

int drivers = 0;

} // namespace

bool screenForWindows() {
    if (drivers > 0)
        return true;
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

WindowDriver::WindowDriver() {
    ++drivers;
}
WindowDriver::~WindowDriver() {
    --drivers;
}

} // namespace host
