#include "platform/testing/ModalWindow.h"
#include "platform/testing/WindowTesting.h"

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

class ModalWindows : public ::testing::Test {
protected:
    ApplicationFirst app;
};

TEST_F(ModalWindows, TheHandlerTypesIntoAWindowOfANestedLoopAndClosesIt) {
    QWidget window;
    window.setWindowTitle("Name");
    window.setWindowModality(Qt::ApplicationModal);
    auto* name = new QLineEdit(&window);
    name->setObjectName("txtName");
    new QVBoxLayout(&window);
    window.layout()->addWidget(name);
    QEventLoop loop;
    // The caller's loop ends when its window closes.
    struct CloseWatch : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close)
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    window.installEventFilter(&watch);

    NextModalWindow modal([](QWidget& shown) {
        EXPECT_EQ(textOf(shown), "Name");
        typeInto(control<QLineEdit>(shown, "txtName"), "Smith");
        EXPECT_EQ(visibleTexts(shown), QStringList{"Smith"});
        const QImage image = grabImage(shown);
        EXPECT_EQ(image.size(), shown.size());
        closeWindow(shown);
    });
    window.show();
    loop.exec();
    EXPECT_TRUE(modal.ran());
    EXPECT_EQ(name->text(), "Smith");
}

TEST_F(ModalWindows, AWindowTheHandlerLeavesOpenIsClosedAndTheTestFails) {
    QDialog dialog;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            NextModalWindow modal([](QWidget&) {});
            result = dialog.exec();
        },
        "left the modal window");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ModalWindows, AHandlerThatNeverRanFailsTheTest) {
    EXPECT_NONFATAL_FAILURE({ NextModalWindow modal([](QWidget&) {}); },
                            "no modal window was shown");
}

} // namespace
} // namespace testsupport
