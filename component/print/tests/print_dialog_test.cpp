// The print dialog's rules, driven inside its modal loop as a user drives them.
#include "component/print/tests/PrintDialogFixture.h"

#include "component/render/HolderPicture.h"
#include "platform/host/PrinterSetup.h"
#include "platform/printer/PaperSizes.h"
#include "platform/testing/CupsQueue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <limits>

namespace docuvel::print::test {
namespace {

using testsupport::press;
using testsupport::typeInto;

TEST(PrintDialogRules, PrinterListDropsOnlyTheRenderingSubsystem) {
    EXPECT_EQ(printerListEntries({"Office", "Rendering Subsystem", "PDF File"}),
              QStringList({"Office", "PDF File"}));
    EXPECT_EQ(printerListEntries({"rendering subsystem", "Rendering Subsystem 2"}),
              QStringList({"rendering subsystem", "Rendering Subsystem 2"}));
}

TEST(PrintDialogRules, WholeNumberOfAFieldNeverOverflows) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", 0},    {"7", 7},         {"  12", 12},         {"12ab", 12},
        {"-3", -3}, {"70000", 70000}, {"4294967296", most}, {"99999999999999999999", most},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(wholeNumber(text), value) << text;
}

TEST_F(PrintDialogTest, LoadingListsThePrintersWithTheCurrentOneChosen) {
    struct Case {
        host::PrinterSources sources;
        bool pdfListed;
    };
    for (const Case& c :
         {Case{host::PrinterSources::PdfOnly, true}, Case{host::PrinterSources::All, true},
          Case{host::PrinterSources::None, false}}) {
        host::setPrinterSources(c.sources);
        if (c.pdfListed) {
            ASSERT_TRUE(host::printer().select(host::kPdfPrinterName));
        }
        PrintDialog& dialog = printDialog();
        QStringList listed;
        for (int i = 0; i < dialog.cmbPrinterList->count(); ++i)
            listed << dialog.cmbPrinterList->itemText(i);
        EXPECT_EQ(listed, printerListEntries(host::installedPrinters()));
        EXPECT_EQ(listed.contains(host::kPdfPrinterName), c.pdfListed);
        const QString atLoad = c.pdfListed ? QString(host::kPdfPrinterName) : QString();
        EXPECT_EQ(dialog.printerAtLoad(), atLoad);
        EXPECT_EQ(dialog.cmbPrinterList->currentText(), atLoad);
        unloadPrintDialog();
    }
}

TEST_F(PrintDialogTest, LoadedDialogShowsItsCaptionsAndDefaults) {
    PrintDialog& dialog = printDialog();
    EXPECT_EQ(dialog.windowTitle(), "Print Document");
    EXPECT_EQ(dialog.Label3->text(), "Print To:");
    EXPECT_EQ(dialog.btnSetup->text(), "&Setup...");
    EXPECT_EQ(dialog.Frame2->title(), "Pages to Print");
    EXPECT_EQ(dialog.rdoAllPages->text(), "&All Pages");
    EXPECT_EQ(dialog.rdoCurrentPage->text(), "Current &Page");
    EXPECT_EQ(dialog.rdoFrom->text(), "&From:");
    EXPECT_EQ(dialog.Label2->text(), "to:");
    EXPECT_EQ(dialog.Frame1->title(), "Copies");
    EXPECT_EQ(dialog.Label1->text(), "Number of Copies:");
    EXPECT_EQ(dialog.chkCollate->text(), "Collate");
    EXPECT_EQ(dialog.btnOK->text(), "&OK");
    EXPECT_EQ(dialog.btnCancel->text(), "&Cancel");
    EXPECT_TRUE(dialog.rdoAllPages->isChecked());
    EXPECT_EQ(dialog.txtFrom->text(), "1");
    EXPECT_EQ(dialog.txtTo->text(), "1");
    EXPECT_EQ(dialog.txtNumCopies->text(), "1");
    EXPECT_EQ(dialog.VScroll1->minimum(), 1);
    EXPECT_EQ(dialog.VScroll1->maximum(), 32000);
    EXPECT_FALSE(dialog.chkCollate->isChecked());
    EXPECT_FALSE(dialog.UserCanceled);
}

TEST_F(PrintDialogTest, OneSharedInstanceUntilItIsUnloaded) {
    PrintDialog* first = &printDialog();
    EXPECT_EQ(&printDialog(), first);
    EXPECT_TRUE(printDialogLoaded());
    unloadPrintDialog();
    EXPECT_FALSE(printDialogLoaded());
    // The caller's protocol unloads it again.
    EXPECT_TRUE(ask(3, ok));
    EXPECT_FALSE(printDialogLoaded());
}

TEST_F(PrintDialogTest, OpensWithTheFromFieldReadyForTyping) {
    ask(4, [](PrintDialog& dialog) {
        EXPECT_TRUE(dialog.txtFrom->hasFocus());
        EXPECT_EQ(dialog.txtFrom->selectedText(), "1");
        EXPECT_EQ(dialog.txtTo->text(), "4");
        EXPECT_EQ(dialog.MaxPages, 4);
        // Centred on the screen.
        const QRect screen = dialog.screen()->geometry();
        EXPECT_NEAR(dialog.x(), screen.width() / 2 - dialog.width() / 2, 1);
        EXPECT_NEAR(dialog.y(), screen.height() / 2 - dialog.height() / 2, 1);
        cancel(dialog);
    });
}

TEST_F(PrintDialogTest, AllPagesPrintsTheWholeDocumentWithOneCopy) {
    EXPECT_EQ(ask(7, ok), (PrintChoice{1, 7, 1, false}));
}

TEST_F(PrintDialogTest, PageRangeIsPutRightWhenTheFocusLeaves) {
    struct Case {
        const char* from;
        const char* to; // typed after From; nullptr leaves To as it is
        const char* fromAfter;
        const char* toAfter;
    };
    const Case cases[] = {
        {"9", nullptr, "5", "5"}, // past the last page: both fields take the page count
        {"3", "2", "3", "3"},     // To before From takes From
        {"0", nullptr, "1", "5"},
        {"2", "70000", "2", "5"}, // past 16 bits counts as past the last page
        {"99999", nullptr, "5", "5"},
        {"2", "", "2", "2"},
    };
    for (const Case& c : cases) {
        const auto choice = ask(5, [&](PrintDialog& dialog) {
            dialog.txtFrom->clear();
            typeInto(dialog.txtFrom, c.from);
            EXPECT_TRUE(dialog.rdoFrom->isChecked());
            leave(dialog.txtFrom);
            if (c.to) {
                dialog.txtTo->clear();
                typeInto(dialog.txtTo, c.to);
                leave(dialog.txtTo);
            }
            EXPECT_EQ(dialog.txtFrom->text(), c.fromAfter) << c.from;
            EXPECT_EQ(dialog.txtTo->text(), c.toAfter) << c.from;
            ok(dialog);
        });
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->fromPage, QString(c.fromAfter).toShort()) << c.from;
        EXPECT_EQ(choice->toPage, QString(c.toAfter).toShort()) << c.from;
    }
}

TEST_F(PrintDialogTest, RangeConfirmedWithEnterIsReadWithinTheDocument) {
    const auto choice = ask(5, [](PrintDialog& dialog) {
        dialog.txtFrom->clear();
        typeInto(dialog.txtFrom, "99999");
        press(dialog.txtFrom, Qt::Key_Return);
    });
    EXPECT_EQ(choice, (PrintChoice{5, 5, 1, false}));
}

TEST_F(PrintDialogTest, TypingAPageNumberChoosesTheRangeAndKeepsTheFocus) {
    ask(5, [](PrintDialog& dialog) {
        dialog.txtTo->setFocus();
        typeInto(dialog.txtTo, "4");
        EXPECT_TRUE(dialog.rdoFrom->isChecked());
        EXPECT_TRUE(dialog.txtTo->hasFocus());
        // Choosing the range by hand goes to its first field.
        clickCaption(dialog.rdoAllPages);
        EXPECT_TRUE(dialog.rdoAllPages->isChecked());
        clickCaption(dialog.rdoFrom);
        EXPECT_TRUE(dialog.txtFrom->hasFocus());
        cancel(dialog);
    });
}

TEST_F(PrintDialogTest, NumberFieldsTakeDigitsAndBackspaceOnlyAndBeepOtherwise) {
    ask(5, [](PrintDialog& dialog) {
        for (QLineEdit* field : {dialog.txtFrom, dialog.txtTo, dialog.txtNumCopies}) {
            field->setFocus();
            field->setText("12");
            field->end(false);
            const int beeps = host::beepCount();
            typeInto(field, "a -.");
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(host::beepCount(), beeps + 5) << field->objectName().toStdString();
            EXPECT_EQ(field->text(), "12");
            typeInto(field, "3");
            press(field, Qt::Key_Backspace);
            press(field, Qt::Key_Backspace);
            EXPECT_EQ(field->text(), "1");
            EXPECT_EQ(host::beepCount(), beeps + 5);
        }
        cancel(dialog);
    });
}

TEST_F(PrintDialogTest, CopiesFieldAndScrollBarMoveTogether) {
    const auto choice = ask(5, [](PrintDialog& dialog) {
        dialog.txtNumCopies->clear();
        typeInto(dialog.txtNumCopies, "12");
        EXPECT_EQ(dialog.VScroll1->value(), 12);
        // 32500 is out of the bar's range: the bar keeps 3250 from the keys before, and takes
        // 32000 on leaving.
        dialog.txtNumCopies->selectAll();
        typeInto(dialog.txtNumCopies, "32500");
        EXPECT_EQ(dialog.VScroll1->value(), 3250);
        leave(dialog.txtNumCopies);
        EXPECT_EQ(dialog.txtNumCopies->text(), "32000");
        EXPECT_EQ(dialog.VScroll1->value(), 32000);
        // The bar writes its value back, selected; its upper arrow adds a copy.
        dialog.VScroll1->setValue(3);
        EXPECT_EQ(dialog.txtNumCopies->text(), "3");
        EXPECT_EQ(dialog.txtNumCopies->selectedText(), "3");
        const QPoint upperArrow(dialog.VScroll1->width() / 2, 2);
        QTest::mouseClick(dialog.VScroll1, Qt::LeftButton, {}, upperArrow);
        EXPECT_EQ(dialog.VScroll1->value(), 4);
        EXPECT_EQ(dialog.txtNumCopies->text(), "4");
        // So does the wheel turned away from the user.
        const QPointF inside(2, dialog.VScroll1->height() / 2);
        QWheelEvent away(inside, dialog.VScroll1->mapToGlobal(inside), {}, QPoint(0, 120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog.VScroll1, &away);
        EXPECT_EQ(dialog.txtNumCopies->text(), "5");
        ok(dialog);
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->copies, 5);
}

TEST_F(PrintDialogTest, CopiesFieldLeftEmptyOrZeroOrTooLargeIsPutRight) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"}, {"0", "1"}, {"32001", "32000"}, {"4294967296", "32000"}, {"250", "250"}};
    ask(5, [&](PrintDialog& dialog) {
        for (const auto& [typed, after] : cases) {
            dialog.txtNumCopies->clear();
            typeInto(dialog.txtNumCopies, typed);
            leave(dialog.txtNumCopies);
            EXPECT_EQ(dialog.txtNumCopies->text(), after) << typed;
            EXPECT_EQ(dialog.VScroll1->value(), QString(after).toInt()) << typed;
            EXPECT_EQ(dialog.txtNumCopies->selectedText(), after) << "typed \"" << typed << "\"";
        }
        cancel(dialog);
    });
}

TEST_F(PrintDialogTest, EmptiedCopiesFieldConfirmedAtOnceCountsTheBarsLastValue) {
    const auto choice = ask(5, [](PrintDialog& dialog) {
        dialog.txtNumCopies->selectAll();
        typeInto(dialog.txtNumCopies, "6");
        dialog.txtNumCopies->selectAll();
        press(dialog.txtNumCopies, Qt::Key_Backspace);
        EXPECT_EQ(dialog.txtNumCopies->text(), "");
        press(dialog.txtNumCopies, Qt::Key_Return);
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->copies, 6);
}

TEST_F(PrintDialogTest, CollateBoxSwitchesTheIllustration) {
    const auto choice = ask(5, [](PrintDialog& dialog) {
        EXPECT_TRUE(dialog.pctNoCollate->isVisible());
        EXPECT_FALSE(dialog.pctCollate->isVisible());
        const QRect place = dialog.pctNoCollate->geometry();
        const QImage uncollated = dialog.pctNoCollate->grab().toImage();
        clickCaption(dialog.chkCollate);
        EXPECT_TRUE(dialog.pctCollate->isVisible());
        EXPECT_FALSE(dialog.pctNoCollate->isVisible());
        EXPECT_EQ(dialog.pctCollate->geometry(), place);
        EXPECT_NE(dialog.pctCollate->grab().toImage(), uncollated);
        ok(dialog);
    });
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->collate);
}

TEST_F(PrintDialogTest, CurrentPageChoiceIsDisabledOrCaptionedForTheShownPages) {
    EXPECT_EQ(currentPageCaption({3, 3}), "Current &Page (3)");
    EXPECT_EQ(currentPageCaption({3, 4}), "Current &Pages (3-4)");
    ask(5, [](PrintDialog& dialog) {
        EXPECT_FALSE(dialog.rdoCurrentPage->isEnabled());
        cancel(dialog);
    });
    const auto choice = ask(
        5,
        [](PrintDialog& dialog) {
            EXPECT_EQ(dialog.rdoCurrentPage->text(), "Current &Pages (3-4)");
            clickCaption(dialog.rdoCurrentPage);
            ok(dialog);
        },
        CurrentPages{3, 4});
    EXPECT_EQ(choice, (PrintChoice{3, 4, 1, false}));
}

TEST_F(PrintDialogTest, CancelAndClosingAreCancelled) {
    for (const auto& end : std::initializer_list<std::function<void(PrintDialog&)>>{
             cancel, [](PrintDialog& d) { press(d.txtFrom, Qt::Key_Escape); },
             [](PrintDialog& d) {
                 d.close();
             }}) {
        EXPECT_FALSE(ask(5, end));
        EXPECT_EQ(host::printer().deviceName(), host::kPdfPrinterName);
    }
}

TEST_F(PrintDialogTest, SetupOpensThePrinterSetUpDialogAndIgnoresItsCancel) {
    dialogs.printerSetupAnswers = {
        std::nullopt, host::PrinterSetupChoice{host::kPdfPrinterName, int(host::PaperCode::Legal),
                                               host::Orientation::Landscape}};
    ask(5, [](PrintDialog& dialog) {
        testsupport::click(dialog.btnSetup); // cancelled
        testsupport::click(dialog.btnSetup);
        EXPECT_EQ(dialog.cmbPrinterList->currentText(), host::kPdfPrinterName);
        ok(dialog);
    });
    ASSERT_EQ(dialogs.printerSetups.size(), 2u);
    EXPECT_EQ(host::printer().paperSize(), int(host::PaperCode::Legal));
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
}

// Another printer needs the CUPS queue beside the built-in one.
class PrintDialogPrinters : public PrintDialogTest {
protected:
    void SetUp() override {
        PrintDialogTest::SetUp();
        REQUIRE_CUPS_QUEUE(printertest::cupsPdfQueue());
        host::setPrinterSources(host::PrinterSources::All);
        ASSERT_TRUE(host::printer().select(host::kPdfPrinterName));
        dir_.emplace();
        const QString picture = dir_->filePath("holder.png");
        QImage(4, 4, QImage::Format_RGB32).save(picture);
        LoadHolderPicture(picture.toStdString());
        ASSERT_TRUE(serverFormLoaded());
    }
    void choose(PrintDialog& dialog, const QString& name) {
        const int index = dialog.cmbPrinterList->findText(name);
        ASSERT_GE(index, 0);
        dialog.cmbPrinterList->setCurrentIndex(index);
    }
    std::optional<QTemporaryDir> dir_;
};

TEST_F(PrintDialogPrinters, ChoosingAPrinterMakesItCurrentAndUnloadsTheServerForm) {
    const QString queue = printertest::cupsPdfQueue();
    PrintDialog& loaded = printDialog();
    choose(loaded, queue); // before the dialog is shown: no effect
    EXPECT_EQ(host::printer().deviceName(), host::kPdfPrinterName);
    EXPECT_TRUE(serverFormLoaded());
    unloadPrintDialog();

    ask(5, [&](PrintDialog& dialog) {
        choose(dialog, queue);
        EXPECT_EQ(host::printer().deviceName(), queue);
        EXPECT_FALSE(serverFormLoaded());
        ok(dialog);
    });
    // OK keeps the chosen printer for the print job.
    EXPECT_EQ(host::printer().deviceName(), queue);
}

TEST_F(PrintDialogPrinters, CancelRestoresThePrinterOfTheMomentOfLoading) {
    ask(5, [&](PrintDialog& dialog) {
        choose(dialog, printertest::cupsPdfQueue());
        EXPECT_EQ(dialog.printerAtLoad(), host::kPdfPrinterName);
        cancel(dialog);
    });
    EXPECT_EQ(host::printer().deviceName(), host::kPdfPrinterName);
}

} // namespace
} // namespace docuvel::print::test
