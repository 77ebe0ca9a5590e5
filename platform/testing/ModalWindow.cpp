#include "platform/testing/ModalWindow.h"

#include "platform/testing/WindowTesting.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <exception>

namespace testsupport {

NextModalWindow::NextModalWindow(Handler handler, std::chrono::milliseconds limit)
    : handler_(std::move(handler)) {
    widgetApplication().installEventFilter(this);
    safety_.setSingleShot(true);
    connect(&safety_, &QTimer::timeout, this, &NextModalWindow::giveUp);
    safety_.start(limit);
}

NextModalWindow::~NextModalWindow() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (!ran_)
        ADD_FAILURE() << "no modal window was shown for the handler";
}

bool NextModalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            seen_ = true;
            // Shown, but its loop has not begun: the handler runs from inside that loop.
            QPointer<QWidget> shown(window);
            QMetaObject::invokeMethod(
                this, [this, shown] { run(shown); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void NextModalWindow::run(QWidget* window) {
    if (!window || !window->isVisible()) {
        ADD_FAILURE() << "the modal window closed before the handler ran";
        return;
    }
    ran_ = true;
    safety_.stop();
    QPointer<QWidget> guard(window);
    try {
        handler_(*window);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the handler threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the handler threw";
    }
    // A handler that failed half-way must not leave the caller's loop running for ever.
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the handler left the modal window \""
                      << guard->windowTitle().toStdString() << "\" open; it was closed";
        closeWindow(*guard);
    }
}

void NextModalWindow::giveUp() {
    if (ran_)
        return;
    if (QWidget* open = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "the modal window \"" << open->windowTitle().toStdString()
                      << "\" stayed open without the handler; it was closed";
        closeWindow(*open);
    }
}

} // namespace testsupport
