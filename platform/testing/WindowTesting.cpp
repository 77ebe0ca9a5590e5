#include "platform/testing/WindowTesting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace testsupport {

void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
    settle();
}

QAbstractButton* button(const QWidget& window, const QString& caption) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (QString(b->text()).remove(u'&') == caption)
            return b;
    }
    return nullptr;
}

QString textOf(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(&control))
        return b->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QTextEdit*>(&control))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(&control))
        return edit->toPlainText();
    return control.isWindow() ? control.windowTitle() : QString();
}

QStringList visibleTexts(const QWidget& window) {
    QStringList texts;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window))
            continue;
        const bool showsText =
            qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
            qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
        if (showsText)
            texts.append(textOf(*w));
    }
    return texts;
}

void acceptWindow(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->accept();
    else
        window.close();
}

void closeWindow(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

} // namespace testsupport
