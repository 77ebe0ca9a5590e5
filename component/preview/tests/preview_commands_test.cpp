// The preview's commands: the keyboard map, the scroll magnet, the popup menu and printing,
// driven inside the modal window.
#include "component/preview/Preview.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/preview/tests/PreviewTestSupport.h"
#include "component/print/PrintDialog.h"
#include "component/print/PrintDialogPrinting.h"
#include "component/print/PrintWindow.h"
#include "component/render/RenderPage.h"
#include "component/server/RendererMessageBox.h"
#include "platform/host/Events.h"
#include "platform/host/Pointer.h"
#include "platform/printer/Printer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace docuvel::preview {
namespace {

using test::find;

// Keys reach the window only while it is the active one.
class PreviewCommandsTest : public test::PreviewTest {
protected:
    PreviewCommandsTest() { active = true; }
};

// A key as the user types it: to the control with the focus.
void key(PreviewWindow& w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &w ? target : &w, k, modifiers);
    testsupport::settle();
}

// Beeps caused by `act`.
int beepsOf(const std::function<void()>& act) {
    const int before = host::beepCount();
    act();
    return host::beepCount() - before;
}

TEST_F(PreviewCommandsTest, CursorKeysMoveTheBarsToTheirEndsAndBeepThere) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        key(w, Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(w.zoomIndex(), kFullSizeIndex);
        PageView& v = w.pageView();
        const ScrollLayout& l = v.scrollLayout();
        ASSERT_TRUE(l.hor.visible && l.ver.visible);
        key(w, Qt::Key_Home);
        EXPECT_EQ(beepsOf([&] { key(w, Qt::Key_Home); }), 1);
        EXPECT_EQ(v.horValue(), l.hor.max);
        EXPECT_EQ(v.verValue(), l.ver.max);

        // The page-number box keeps its selection: the cursor keys never reach it.
        auto* box = find<QLineEdit>(w, "txtPageNumber");
        box->setFocus();
        box->selectAll();
        const struct {
            Qt::Key key;
            int beeps;
            int hor, ver;
        } steps[] = {
            {Qt::Key_Up, 1, l.hor.max, l.ver.max},
            {Qt::Key_Left, 1, l.hor.max, l.ver.max},
            {Qt::Key_Down, 0, l.hor.max, l.ver.max - l.ver.smallChange},
            {Qt::Key_Right, 0, l.hor.max - l.hor.smallChange, l.ver.max - l.ver.smallChange},
            {Qt::Key_Up, 0, l.hor.max - l.hor.smallChange, l.ver.max},
            {Qt::Key_PageDown, 0, l.hor.max - l.hor.smallChange,
             std::max(l.ver.min, l.ver.max - l.ver.largeChange)},
            {Qt::Key_PageUp, 0, l.hor.max - l.hor.smallChange, l.ver.max},
            {Qt::Key_PageUp, 1, l.hor.max - l.hor.smallChange, l.ver.max},
            {Qt::Key_End, 0, l.hor.min, l.ver.min},
            {Qt::Key_End, 1, l.hor.min, l.ver.min},
            {Qt::Key_Right, 1, l.hor.min, l.ver.min},
            {Qt::Key_Down, 1, l.hor.min, l.ver.min},
            {Qt::Key_PageDown, 1, l.hor.min, l.ver.min},
            {Qt::Key_Home, 0, l.hor.max, l.ver.max},
        };
        int n = 0;
        for (const auto& s : steps) {
            EXPECT_EQ(beepsOf([&] { key(w, s.key); }), s.beeps) << "step " << n;
            EXPECT_EQ(v.horValue(), s.hor) << "step " << n;
            EXPECT_EQ(v.verValue(), s.ver) << "step " << n;
            // The surfaces follow the bars.
            EXPECT_EQ(v.pagePositions().top, s.ver) << "step " << n;
            ++n;
        }
        EXPECT_EQ(box->text(), "1");
        EXPECT_TRUE(box->hasSelectedText());
        key(w, Qt::Key_Escape, Qt::ControlModifier);
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(PreviewCommandsTest, WithOnlyTheVerticalBarRightAndLeftBeepAndMoveNothing) {
    auto doc = test::pagesDocument(1, 2.0f, 30.0f);
    PreviewOptions options;
    options.initialZoom = 1.0f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            PageView& v = w.pageView();
            ASSERT_FALSE(v.scrollLayout().hor.visible);
            ASSERT_TRUE(v.scrollLayout().ver.visible);
            const PagePositions before = v.pagePositions();
            for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left}) {
                EXPECT_EQ(beepsOf([&] { key(w, k); }), 1);
                EXPECT_EQ(v.pagePositions().left, before.left);
            }
            EXPECT_EQ(beepsOf([&] { key(w, Qt::Key_End); }), 0);
            EXPECT_EQ(v.verValue(), v.scrollLayout().ver.min);
            key(w, Qt::Key_Escape);
        },
        options);
}

TEST_F(PreviewCommandsTest, CtrlKeysPageThroughAndBeepAtEitherEnd) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        const struct {
            Qt::Key key;
            int beeps;
            int page;
        } steps[] = {
            {Qt::Key_PageUp, 1, 1}, {Qt::Key_Home, 1, 1},     {Qt::Key_PageDown, 0, 2},
            {Qt::Key_End, 0, 3},    {Qt::Key_PageDown, 1, 3}, {Qt::Key_End, 1, 3},
            {Qt::Key_PageUp, 0, 2}, {Qt::Key_Home, 0, 1},
        };
        int n = 0;
        for (const auto& s : steps) {
            EXPECT_EQ(beepsOf([&] { key(w, s.key, Qt::ControlModifier); }), s.beeps)
                << "step " << n;
            EXPECT_EQ(w.currentPage(), s.page) << "step " << n;
            EXPECT_EQ(w.pageView().leftShown(), s.page) << "step " << n;
            ++n;
        }
        EXPECT_EQ(find<QLineEdit>(w, "txtPageNumber")->text(), "1");
        key(w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(PreviewCommandsTest, CtrlDigitsAndFPickTheZoomAndReachNoTextBox) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        const struct {
            Qt::Key key;
            int index;
        } keys[] = {{Qt::Key_2, 0},
                    {Qt::Key_5, 3},
                    {Qt::Key_9, 7},
                    {Qt::Key_1, kFullSizeIndex},
                    {Qt::Key_F, kFitIndex}};
        auto* box = find<QLineEdit>(w, "txtPageNumber");
        for (const auto& k : keys) {
            box->setFocus();
            key(w, k.key, Qt::ControlModifier);
            EXPECT_EQ(w.zoomIndex(), k.index) << k.index;
        }
        EXPECT_EQ(box->text(), "1");
        EXPECT_EQ(w.zoomIndex(), kFitIndex);
        key(w, Qt::Key_Escape, Qt::ControlModifier);
    });
}

TEST_F(PreviewCommandsTest, TheScrollMagnetShowsTheEndOfThePageOrBeeps) {
    auto doc = test::pagesDocument(1);
    PreviewOptions options;
    options.initialZoom = 1.0f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            PageView& v = w.pageView();
            QWidget* magnet = find(w, "pctScrollMagnet");
            ASSERT_TRUE(magnet && magnet->isVisibleTo(&w));
            EXPECT_EQ(beepsOf([&] { QTest::mousePress(magnet, Qt::LeftButton); }), 0);
            EXPECT_EQ(v.horValue(), v.scrollLayout().hor.min);
            EXPECT_EQ(v.verValue(), v.scrollLayout().ver.min);
            EXPECT_EQ(v.pagePositions().left, v.scrollLayout().hor.min);
            EXPECT_EQ(beepsOf([&] { QTest::mousePress(magnet, Qt::LeftButton); }), 1);
            key(w, Qt::Key_Escape);
        },
        options);
}

// The shown entries of a menu in order: captions, "-" for a separator, "[x]" before a checked
// entry and "(off)" after a disabled one.
std::vector<std::string> shownEntries(const QMenu& menu) {
    std::vector<std::string> entries;
    for (const QAction* a : menu.actions()) {
        if (!a->isVisible())
            continue;
        std::string e = a->isSeparator() ? "-" : a->text().toStdString();
        if (a->isChecked())
            e = "[x]" + e;
        if (!a->isEnabled())
            e += "(off)";
        entries.push_back(e);
    }
    return entries;
}

QMenu& zoomMenu(PreviewWindow& w) {
    return *find<QMenu>(w.popup().menu(), "mnuPopZoomMenu");
}

QAction& entry(PreviewWindow& w, const char* name) {
    auto* action = w.popup().menu().findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        throw std::runtime_error(name);
    return *action;
}

void rightPress(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    testsupport::settle();
}

using Entries = std::vector<std::string>;

TEST_F(PreviewCommandsTest, APagePressOpensThePopupWithEveryEntryInOrder) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        rightPress(&w.pageView().leftSurface(), QPoint(10, 10));
        QMenu& menu = w.popup().menu();
        ASSERT_TRUE(menu.isVisible());
        EXPECT_EQ(shownEntries(menu),
                  (Entries{"Zoom To Clicked Area", "-", "Auto Hide Toolbar", "-", "Zoom", "-",
                           "First Page(off)", "Previous Page(off)", "Next Page", "Last Page", "-",
                           "Print...", "-", "Document Info...", "Save/Open Document..."}));
        EXPECT_EQ(shownEntries(zoomMenu(w)),
                  (Entries{"Two Page View", "-", "20%", "30%", "40%", "50%", "60%", "70%", "80%",
                           "90%", "100%", "[x]Fit in Window"}));
        EXPECT_EQ(shownEntries(*find<QMenu>(menu, "mnuPopSaveOpenDocMenu")),
                  (Entries{"Save Document...", "Open Document..."}));
        menu.close();

        // After a zoom change and on the last page in two-page view.
        entry(w, "mnuPopZoom50").trigger();
        entry(w, "mnuPopLastPage").trigger();
        entry(w, "mnuPopZoomTwoPageView").trigger();
        entry(w, "mnuPopToolbar").trigger();
        EXPECT_EQ(w.zoomIndex(), 3);
        EXPECT_EQ(w.currentPage(), 3);
        EXPECT_TRUE(w.twoPageView());
        EXPECT_TRUE(w.toolbar().collapsed());
        rightPress(&w.pageView().leftSurface(), QPoint(10, 10));
        EXPECT_EQ(shownEntries(menu),
                  (Entries{"Zoom 100% To Clicked Area", "-", "[x]Auto Hide Toolbar", "-", "Zoom",
                           "-", "First Page", "Previous Page", "Next Page(off)", "Last Page(off)",
                           "-", "Print...", "-", "Document Info...", "Save/Open Document..."}));
        EXPECT_EQ(shownEntries(zoomMenu(w)),
                  (Entries{"One Page View", "-", "20%", "30%", "40%", "[x]50%", "60%", "70%", "80%",
                           "90%", "100%", "Fit in Window"}));
        menu.close();
        entry(w, "mnuPopFirstPage").trigger();
        EXPECT_EQ(w.currentPage(), 1);
        entry(w, "mnuPopZoomOnePageView").trigger();
        EXPECT_FALSE(w.twoPageView());
        key(w, Qt::Key_Escape);
    });
}

TEST_F(PreviewCommandsTest, APressBesideThePagesOrOnTheToolbarLeavesOutZoomToClickedArea) {
    auto doc = test::pagesDocument(1);
    preview(doc->path(), [](PreviewWindow& w) {
        QMenu& menu = w.popup().menu();
        const Entries withoutPageEntries = {
            "Auto Hide Toolbar",    "-", "Zoom", "-", "Print...", "-", "Document Info...",
            "Save/Open Document..."};
        QWidget* toolbar = find(w, "pctToolbar");
        for (QWidget* target : {static_cast<QWidget*>(&w.pageView()), toolbar}) {
            rightPress(target, QPoint(target->width() - 3, 3));
            ASSERT_TRUE(menu.isVisible());
            EXPECT_EQ(shownEntries(menu), withoutPageEntries) << target->objectName().toStdString();
            menu.close();
            testsupport::settle();
        }
        // Only for that opening; a one-page document has no view or page entries.
        rightPress(&w.pageView().leftSurface(), QPoint(10, 10));
        EXPECT_EQ(shownEntries(menu),
                  (Entries{"Zoom To Clicked Area", "-", "Auto Hide Toolbar", "-", "Zoom", "-",
                           "Print...", "-", "Document Info...", "Save/Open Document..."}));
        EXPECT_EQ(shownEntries(zoomMenu(w)), (Entries{"20%", "30%", "40%", "50%", "60%", "70%",
                                                      "80%", "90%", "100%", "[x]Fit in Window"}));
        menu.close();
        key(w, Qt::Key_Escape);
    });
}

TEST_F(PreviewCommandsTest, ZoomToClickedAreaZoomsWhereThePageWasPressedAndTurnsToFit) {
    auto doc = test::pagesDocument(1);
    preview(doc->path(), [](PreviewWindow& w) {
        PageSurface& page = w.pageView().leftSurface();
        // The bottom right corner of the page at 100 %.
        rightPress(&page, QPoint(page.width() - 1, page.height() - 1));
        entry(w, "mnuPopZoomToHere").trigger();
        w.popup().menu().close();
        EXPECT_EQ(w.zoomIndex(), kFullSizeIndex);
        EXPECT_EQ(w.pageView().horValue(), w.pageView().scrollLayout().hor.min);
        EXPECT_EQ(w.pageView().verValue(), w.pageView().scrollLayout().ver.min);
        EXPECT_EQ(entry(w, "mnuPopZoomToHere").text(), "Fit in Window");
        rightPress(&page, QPoint(5, 5));
        entry(w, "mnuPopZoomToHere").trigger();
        w.popup().menu().close();
        EXPECT_EQ(w.zoomIndex(), kFitIndex);
        EXPECT_EQ(entry(w, "mnuPopZoomToHere").text(), "Zoom 100% To Clicked Area");
        key(w, Qt::Key_Escape);
    });
}

// Whether the rectangle of the image holds a pixel of that colour.
bool holds(const QImage& image, QRect area, QColor color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST_F(PreviewCommandsTest, TheToolbarPaintsNavyLabelsAroundThePageBoxAndBlackEdges) {
    auto doc = test::pagesDocument(12);
    preview(doc->path(), [](PreviewWindow& w) {
        QWidget* toolbar = find(w, "pctToolbar");
        const QRect box = find(w, "txtPageNumber")->geometry();
        const auto texts = w.toolbar().texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Page");
        EXPECT_EQ(texts[1].text, "of 12");
        const int gap = PageView::toPixels(50), lift = PageView::toPixels(25);
        EXPECT_EQ(texts[0].place.left() + texts[0].place.width(), box.left() - gap);
        EXPECT_EQ(texts[1].place.left(), box.left() + box.width() + gap);
        for (const auto& t : texts) {
            EXPECT_EQ(t.place.top() + t.place.height(), box.top() + box.height() - lift);
            // The labels stay clear of the controls beside them.
            for (QWidget* control : toolbar->findChildren<QWidget*>()) {
                if (control->isVisible()) {
                    EXPECT_FALSE(control->geometry().intersects(t.place))
                        << t.text.toStdString() << " " << control->objectName().toStdString();
                }
            }
        }
        const QImage image = toolbar->grab().toImage();
        const QColor navy(0, 0, 128);
        EXPECT_TRUE(holds(image, texts[0].place, navy));
        EXPECT_TRUE(holds(image, texts[1].place, navy));
        // At Fit there is no horizontal bar: both edges black.
        const int bottom = PageView::toPixels(PageView::toTwips(toolbar->height()) - 10);
        EXPECT_EQ(image.pixelColor(image.width() / 2, PageView::toPixels(1)), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(image.width() / 2, bottom), QColor(Qt::black));
        // Above a horizontal bar the bottom toolbar's edges take its own colour.
        key(w, Qt::Key_1, Qt::ControlModifier);
        ASSERT_TRUE(w.pageView().scrollLayout().hor.visible);
        EXPECT_EQ(w.toolbar().edgeColor(), toolbar->palette().color(QPalette::Window));
        key(w, Qt::Key_Escape);
    });
}

TEST_F(PreviewCommandsTest, AOnePageToolbarSaysPage1Of1BesideTheZoomList) {
    auto doc = test::pagesDocument(1);
    preview(doc->path(), [](PreviewWindow& w) {
        const QRect list = find(w, "cmbZoomLevel")->geometry();
        const auto texts = w.toolbar().texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Page 1 of 1");
        EXPECT_EQ(texts[0].place.left(), list.left() + list.width() + PageView::toPixels(150));
        EXPECT_EQ(texts[0].place.top() + texts[0].place.height(),
                  list.top() + list.height() - PageView::toPixels(75));
        const QImage image = find(w, "pctToolbar")->grab().toImage();
        EXPECT_TRUE(holds(image, texts[0].place, QColor(0, 0, 128)));
        key(w, Qt::Key_Escape);
    });
}

class PreviewPrintTest : public PreviewCommandsTest {
protected:
    PreviewPrintTest() {
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        EXPECT_TRUE(host::printer().select(host::kPdfPrinterName));
        host::printer().setOutputFile(out.filePath("printed.pdf"));
        print::PrintWindow::instance().onPagePrinted = [this](int) {
            const print::PrintWindow& job = print::PrintWindow::instance();
            pages.push_back({job.job.startPage, job.job.endPage, job.frameGeometry().center()});
        };
    }
    ~PreviewPrintTest() override {
        print::unloadPrintDialog();
        print::PrintWindow::unload();
        host::setPrinterSources(host::PrinterSources::PdfOnly);
        host::printer().select(host::kPdfPrinterName);
    }

    // Every page the job hands to the printer, with the job's range and where its window stood.
    struct Printed {
        int from, to;
        QPoint centre;
    };
    QTemporaryDir out;
    std::vector<Printed> pages;
};

TEST_F(PreviewPrintTest, CtrlPOffersThePagesInViewEvenWithoutThePrintButton) {
    auto doc = test::pagesDocument(3);
    PreviewOptions options;
    options.printButton = false;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            EXPECT_FALSE(find(w, "btnPrint")->isVisibleTo(&w));
            EXPECT_FALSE(entry(w, "mnuPopPrint").isVisible());
            EXPECT_FALSE(entry(w, "mnuPopDash4").isVisible());
            key(w, Qt::Key_Escape, Qt::ControlModifier);
        },
        options);
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            w.showTwoPages();
            bool asked = false;
            testsupport::NextModalWindow modal([&](QWidget& window) {
                asked = true;
                print::PrintDialog& dialog = print::printDialog();
                EXPECT_EQ(window.windowTitle(), "Print Document");
                EXPECT_EQ(dialog.rdoCurrentPage->text(), "Current &Pages (1-2)");
                EXPECT_TRUE(dialog.rdoCurrentPage->isEnabled());
                EXPECT_EQ(dialog.MaxPages, 3);
                EXPECT_EQ(dialog.txtFrom->text(), "1");
                EXPECT_EQ(dialog.txtTo->text(), "3");
                testsupport::click(dialog.btnCancel);
            });
            key(w, Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(asked);
            EXPECT_TRUE(w.isVisible());
            key(w, Qt::Key_Escape);
        },
        options);
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(print::printDialogLoaded());
}

TEST_F(PreviewPrintTest, TheCurrentPageIsPrintedOnItsPaperFromAJobCentredOverThePreview) {
    auto doc = test::pagesDocument(3, 11.0f, 8.5f);
    QPoint previewCentre;
    preview(doc->path(), [&](PreviewWindow& w) {
        previewCentre = w.frameGeometry().center();
        entry(w, "mnuPopNextPage").trigger();
        testsupport::NextModalWindow modal([&](QWidget&) {
            print::PrintDialog& dialog = print::printDialog();
            EXPECT_EQ(dialog.rdoCurrentPage->text(), "Current &Page (2)");
            testsupport::click(dialog.rdoCurrentPage);
            testsupport::click(dialog.btnOK);
        });
        QTest::mousePress(find(w, "btnPrint"), Qt::LeftButton);
        testsupport::settle();
        key(w, Qt::Key_Escape);
    });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].from, 2);
    EXPECT_EQ(pages[0].to, 2);
    EXPECT_LE((pages[0].centre - previewCentre).manhattanLength(), 2);
    EXPECT_EQ(host::printer().orientation(), host::Orientation::Landscape);
    EXPECT_TRUE(QFile::exists(out.filePath("printed.pdf")));
    EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
}

TEST_F(PreviewPrintTest, ThePopupEntryPrintsTheRangeTyped) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [&](PreviewWindow& w) {
        testsupport::NextModalWindow modal([&](QWidget&) {
            print::PrintDialog& dialog = print::printDialog();
            EXPECT_EQ(dialog.rdoCurrentPage->text(), "Current &Page (1)");
            testsupport::click(dialog.rdoFrom);
            dialog.txtFrom->setText("2");
            dialog.txtTo->setText("3");
            testsupport::click(dialog.btnOK);
        });
        entry(w, "mnuPopPrint").trigger();
        key(w, Qt::Key_Escape);
    });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].from, 2);
    EXPECT_EQ(pages[0].to, 3);
}

TEST_F(PreviewPrintTest, AnotherPrinterChosenInTheDialogRedrawsThePagesBeforeTheJob) {
    REQUIRE_CUPS_QUEUE(printertest::cupsPdfQueue());
    host::setPrinterSources(host::PrinterSources::All);
    auto doc = test::pagesDocument(2);
    int renders = 0;
    preview(doc->path(), [&](PreviewWindow& w) {
        w.pageView().setRenderer(
            [&](gdi::Dc& dc, const std::string& path, std::int16_t page, int width, int height) {
                ++renders;
                RenderPage(dc, path, page, width, height);
            });
        auto printOn = [&](const QString& printer) {
            testsupport::NextModalWindow modal([&](QWidget&) {
                ASSERT_TRUE(host::printer().select(printer));
                print::PrintDialog& dialog = print::printDialog();
                testsupport::click(dialog.rdoCurrentPage);
                testsupport::click(dialog.btnOK);
            });
            key(w, Qt::Key_P, Qt::ControlModifier);
        };
        printOn(host::kPdfPrinterName);
        EXPECT_EQ(renders, 0);
        printOn(printertest::cupsPdfQueue());
        EXPECT_EQ(renders, 1);
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 1);
        key(w, Qt::Key_Escape);
    });
}

} // namespace
} // namespace docuvel::preview
