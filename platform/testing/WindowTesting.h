#pragma once
// Driving windows headless as a user would: an active window, keys typed one at a time with the
// window events between them, clicks, and reading back what the window shows.

#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QWidget>

class QAbstractButton;

namespace testsupport {

inline QApplication& widgetApplication() {
    return testApplication<QApplication>();
}

// As the first member of a fixture: the application exists before any window of the fixture.
struct ApplicationFirst {
    ApplicationFirst() { widgetApplication(); }
};

inline void showActive(QWidget& window) {
    widgetApplication();
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 1000))
        qWarning("window did not become active");
}

// Lets posted events (such as the validation's Backspace) arrive.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    for (QChar c : text) {
        QTest::keyClicks(field, QString(c));
        settle();
    }
}

inline void press(QWidget* field, Qt::Key key) {
    QTest::keyClick(field, key);
    settle();
}

// A left click in the middle of the control.
void click(QWidget* control);

// The control of that type and object name inside the window; the first of the type when the name
// is empty. Nullptr when there is none.
template <class T> T* control(const QWidget& window, const QString& objectName = {}) {
    return window.findChild<T*>(objectName);
}

// The button whose caption, without its '&' marks, is the text.
QAbstractButton* button(const QWidget& window, const QString& caption);

// What a control shows: a label's or button's caption, an edit's or a combo box's text, a
// window's title.
QString textOf(const QWidget& control);

// The texts of the window's visible labels, buttons, edits and combo boxes, in the order they
// were made.
QStringList visibleTexts(const QWidget& window);

// What the window looks like now.
inline QImage grabImage(QWidget& window) {
    return window.grab().toImage();
}

// Accepts a dialog as its OK would; closes any other window.
void acceptWindow(QWidget& window);
// Rejects a dialog as its Cancel would; closes any other window.
void closeWindow(QWidget& window);

} // namespace testsupport
