#pragma once
// Showing the shared print dialog through its callers' protocol and acting in it as a user would.

#include "component/print/PrintDialog.h"
#include "component/print/PrintDialogPrinting.h"
#include "platform/host/Events.h"
#include "platform/printer/Printer.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace docuvel::print::test {

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::widgetApplication();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        ASSERT_TRUE(host::printer().select(host::kPdfPrinterName));
    }
    void TearDown() override {
        unloadPrintDialog();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
    }

    // Shows the dialog for a document of `pages` pages and runs `act` inside it; the handler
    // ends the dialog itself.
    std::optional<PrintChoice> ask(std::int16_t pages, const std::function<void(PrintDialog&)>& act,
                                   std::optional<CurrentPages> current = std::nullopt) {
        testsupport::NextModalWindow modal([&](QWidget& window) {
            QApplication::setActiveWindow(&window);
            testsupport::settle();
            act(printDialog());
        });
        return askPrintChoice({pages, current});
    }

    // Moves the focus on from a field, as Tab does.
    static void leave(QLineEdit* field) {
        field->setFocus(Qt::OtherFocusReason);
        testsupport::press(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
    }

    // A click on a check box's or option's caption; the middle of a stretched one hits nothing.
    static void clickCaption(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        testsupport::settle();
    }

    static void ok(PrintDialog& dialog) { testsupport::click(dialog.btnOK); }
    static void cancel(PrintDialog& dialog) { testsupport::click(dialog.btnCancel); }

    host::ScriptedDialogs dialogs;
};

} // namespace docuvel::print::test
