#include "platform/host/PrinterSetup.h"
#include "platform/printer/PaperSizes.h"
#include "platform/printer/Printer.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace host {
namespace {

class PrinterSetup : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::widgetApplication();
        setPrinterSources(PrinterSources::PdfOnly);
        ASSERT_TRUE(printer().select(kPdfPrinterName));
    }
    PrinterSetupChoice now() const {
        return {printer().deviceName(), printer().paperSize(), printer().orientation()};
    }
    ScriptedDialogs dialogs;
};

TEST_F(PrinterSetup, OkAppliesTheChoiceToTheCurrentPrinter) {
    const PrinterSetupChoice legalLandscape{kPdfPrinterName, int(PaperCode::Legal),
                                            Orientation::Landscape};
    dialogs.printerSetupAnswers = {legalLandscape};
    const PrinterSetupChoice before = now();
    EXPECT_TRUE(printerSetup(nullptr));
    EXPECT_EQ(now(), legalLandscape);
    ASSERT_EQ(dialogs.printerSetups.size(), 1u);
    EXPECT_EQ(dialogs.printerSetups[0].current, before);
    EXPECT_EQ(dialogs.printerSetups[0].printers, installedPrinters());
}

TEST_F(PrinterSetup, CancelOrAChoiceThePrinterCannotTakeChangesNothingSilently) {
    const PrinterSetupChoice before = now();
    EXPECT_FALSE(printerSetup(nullptr)); // unscripted: cancelled
    dialogs.printerSetupAnswers = {
        PrinterSetupChoice{"No Such Printer", int(PaperCode::Legal), Orientation::Landscape}};
    EXPECT_FALSE(printerSetup(nullptr));
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrinterSetup, DialogShowsTheCurrentSettingsAndReturnsWhatIsChosen) {
    const PrinterSetupRequest request{"Print Setup",
                                      {"Office", kPdfPrinterName},
                                      {kPdfPrinterName, int(PaperCode::A4), Orientation::Portrait}};
    PrinterSetupDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), "Print Setup");
    EXPECT_EQ(dialog.choice(), request.current);
    dialog.cmbPrinterList->setCurrentIndex(0);
    dialog.cmbPaperSize->setCurrentIndex(dialog.cmbPaperSize->findData(int(PaperCode::Executive)));
    dialog.optLandscape->setChecked(true);
    EXPECT_EQ(dialog.choice(),
              (PrinterSetupChoice{"Office", int(PaperCode::Executive), Orientation::Landscape}));
}

// The dialog itself, through its modal loop, as a user answers it.
class PrinterSetupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::widgetApplication();
        setPrinterSources(PrinterSources::PdfOnly);
        ASSERT_TRUE(printer().select(kPdfPrinterName));
        printer().setPaperSize(int(PaperCode::Letter));
        printer().setOrientation(Orientation::Portrait);
    }
};

TEST_F(PrinterSetupWindow, OkAppliesWhatWasChosenInTheWindow) {
    using namespace testsupport;
    NextModalWindow modal([](QWidget& window) {
        EXPECT_EQ(textOf(window), "Print Setup");
        EXPECT_TRUE(visibleTexts(window).contains(kPdfPrinterName));
        auto* paper = control<QComboBox>(window, "cmbPaperSize");
        ASSERT_NE(paper, nullptr);
        paper->setFocus();
        paper->setCurrentIndex(paper->findData(int(PaperCode::Legal)));
        click(control<QRadioButton>(window, "optLandscape"));
        EXPECT_EQ(grabImage(window).size(), window.size());
        click(button(window, "OK"));
    });
    EXPECT_TRUE(printerSetup(nullptr));
    EXPECT_TRUE(modal.ran());
    EXPECT_EQ(printer().paperSize(), int(PaperCode::Legal));
    EXPECT_EQ(printer().orientation(), Orientation::Landscape);
}

TEST_F(PrinterSetupWindow, EscapeCancelsAndChangesNothing) {
    using namespace testsupport;
    NextModalWindow modal([](QWidget& window) {
        click(control<QRadioButton>(window, "optLandscape"));
        press(&window, Qt::Key_Escape);
    });
    EXPECT_FALSE(printerSetup(nullptr));
    EXPECT_EQ(printer().paperSize(), int(PaperCode::Letter));
    EXPECT_EQ(printer().orientation(), Orientation::Portrait);
}

} // namespace
} // namespace host
