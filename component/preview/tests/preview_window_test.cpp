// The preview window driven from inside its modal loop: loading, paging, the page-number box,
// both view modes, captions, closing and the saved settings, and PreviewDoc through the seam.
#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/preview/Preview.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/preview/ToolbarButton_p.h"
#include "component/preview/tests/PreviewTestSupport.h"
#include "component/server/RendererMessageBox.h"
#include "platform/com/Error.h"
#include "platform/host/Events.h"
#include "platform/host/Pointer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

namespace docuvel::preview {
namespace {

const QString kApp = "Docuvel 4.0 Previewer";
const QString kSection = "User Settings";

QString setting(const QString& key) {
    return host::getSetting(kApp, kSection, key);
}

PreviewWindow& previewOf(QWidget& window) {
    auto* preview = qobject_cast<PreviewWindow*>(&window);
    if (!preview)
        throw std::runtime_error("not a preview window");
    return *preview;
}

using test::find;

// A press acts; the picture button does not wait for the release.
void pressButton(QWidget& window, const char* name) {
    QWidget* button = find(window, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisibleTo(&window)) << name;
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

class PreviewWindowTest : public test::PreviewTest {};

TEST_F(PreviewWindowTest, AOnePageDocumentHidesThePageControls) {
    // A one-page document shows none of them: they are not even made.
    auto doc = test::pagesDocument(1);
    const char* const pageControls[] = {"txtPageNumber",  "btnFirstPage", "btnPreviousPage",
                                        "btnNextPage",    "btnLastPage",  "btnFirstPageDis",
                                        "btnLastPageDis", "btnOnePage",   "btnTwoPage"};
    preview(doc->path(), [&](PreviewWindow& w) {
        for (const char* name : pageControls)
            EXPECT_EQ(w.findChild<QWidget*>(name), nullptr) << name;
        ASSERT_EQ(w.toolbar().texts().size(), 1u);
        EXPECT_EQ(w.toolbar().texts()[0].text, "Page 1 of 1");
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 1);
        EXPECT_EQ(host::mousePointer(), host::MousePointer::Default);
        pressButton(w, "btnClose");
    });
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PreviewWindowTest, TwoPageViewShowsPairsAndGreyedButtonsBeep) {
    auto doc = test::pagesDocument(5);
    preview(doc->path(), [](PreviewWindow& w) {
        pressButton(w, "btnTwoPage");
        EXPECT_TRUE(w.twoPageView());
        EXPECT_FALSE(find(w, "btnTwoPage")->isVisibleTo(&w));
        EXPECT_TRUE(find(w, "btnOnePage")->isVisibleTo(&w));
        const struct {
            const char* button;
            int left, right;
        } steps[] = {{"btnNextPage", 2, 3},
                     {"btnLastPage", 4, 5},
                     {"btnPreviousPage", 3, 4},
                     {"btnFirstPage", 1, 2}};
        for (const auto& s : steps) {
            pressButton(w, s.button);
            EXPECT_EQ(w.pageView().leftShown(), s.left) << s.button;
            EXPECT_EQ(w.pageView().rightShown(), s.right) << s.button;
            EXPECT_EQ(test::pageShown(w.pageView().rightSurface().image()), s.right);
        }
        // On page 1 First and Previous are greyed: they beep and change nothing.
        const int beeps = host::beepCount();
        pressButton(w, "btnPreviousPageDis");
        EXPECT_EQ(host::beepCount(), beeps + 1);
        EXPECT_EQ(w.currentPage(), 1);
        EXPECT_FALSE(find(w, "btnPreviousPage")->isVisibleTo(&w));

        pressButton(w, "btnOnePage");
        EXPECT_FALSE(w.pageView().rightSurface().isVisibleTo(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

TEST_F(PreviewWindowTest, ATwoPageDocumentAtFitInTwoPageViewGreysAllNavigation) {
    auto doc = test::pagesDocument(2);
    preview(doc->path(), [](PreviewWindow& w) {
        EXPECT_EQ(w.zoomIndex(), kFitIndex);
        pressButton(w, "btnTwoPage");
        for (const char* name :
             {"btnFirstPageDis", "btnPreviousPageDis", "btnNextPageDis", "btnLastPageDis"})
            EXPECT_TRUE(find(w, name)->isVisibleTo(&w)) << name;
        EXPECT_FALSE(find(w, "txtPageNumber")->isEnabled());
        w.selectZoom(3);
        EXPECT_TRUE(find(w, "txtPageNumber")->isEnabled());
        EXPECT_TRUE(find(w, "btnNextPage")->isVisibleTo(&w));
        EXPECT_TRUE(find(w, "btnFirstPageDis")->isVisibleTo(&w));
        pressButton(w, "btnClose");
    });
}

// What the window shows on the screen, not what its widgets would paint afresh.
QImage onScreen(QWidget& widget) {
    host::doEvents();
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PreviewWindowTest, PagingShowsEachNavigationButtonInItsNewFormOnTheScreen) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        const std::array<const char*, 4> names = {"btnFirstPage", "btnPreviousPage", "btnNextPage",
                                                  "btnLastPage"};
        // Page 3 greys Next and Last, page 2 none, page 1 First and Previous; back to 3 at once.
        for (const char* press :
             {"btnLastPage", "btnPreviousPage", "btnPreviousPage", "btnLastPage"}) {
            pressButton(w, press);
            for (const char* name : names) {
                QWidget* normal = find(w, name);
                QWidget* greyed = find(w, (std::string(name) + "Dis").c_str());
                QWidget* shown = normal->isVisible() ? normal : greyed;
                EXPECT_NE(normal->isVisible(), greyed->isVisible()) << name;
                EXPECT_EQ(onScreen(*shown),
                          shown->grab().toImage().convertToFormat(QImage::Format_RGB32))
                    << press << ", then " << shown->objectName().toStdString();
            }
        }
        pressButton(w, "btnClose");
    });
}

TEST_F(PreviewWindowTest, ThePageNumberBoxTakesDigitsAndRefusesPagesOutOfRange) {
    auto doc = test::pagesDocument(5);
    preview(doc->path(), [this](PreviewWindow& w) {
        auto* box = find<QLineEdit>(w, "txtPageNumber");
        box->selectAll();
        testsupport::typeInto(box, "x3-");
        EXPECT_EQ(box->text(), "3");
        testsupport::press(box, Qt::Key_Return);
        EXPECT_EQ(w.currentPage(), 3);
        EXPECT_EQ(test::pageShown(w.pageView().leftSurface().image()), 3);

        box->selectAll();
        testsupport::typeInto(box, "0");
        testsupport::press(box, Qt::Key_Return);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Invalid Page Number!");
        EXPECT_EQ(dialogs.messages[0].text, "You must enter a value between 1 and 5.");
        EXPECT_EQ(dialogs.messages[0].icon, host::MsgIcon::Exclamation);
        EXPECT_EQ(box->text(), "3");
        EXPECT_EQ(w.currentPage(), 3);

        // An edited box is committed before a view change.
        box->selectAll();
        testsupport::typeInto(box, "5");
        pressButton(w, "btnTwoPage");
        EXPECT_EQ(w.currentPage(), 5);
        EXPECT_EQ(w.pageView().leftShown(), 4);
        QTest::keyClick(&w, Qt::Key_Escape, Qt::ControlModifier);
    });
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PreviewWindowTest, CaptionComesFromTitleClientCaptionOrPath) {
    docuvel::test::TestDocument titled;
    rewriteDocumentInformation(titled.path(), {"Load Report", "", ""});
    docuvel::test::TestDocument untitled;
    const struct {
        std::string path;
        std::string caption;
        bool saveOpen;
        QString expected;
    } cases[] = {
        {titled.path(), "Client", true, "Load Report"},
        {titled.path(), "", true, "Load Report"},
        {untitled.path(), "  Client  ", true, "Client"},
        {untitled.path(), "", false, "Document Preview"},
        {untitled.path(), "", true, QString::fromStdString(untitled.path()).toLower()},
    };
    for (const auto& c : cases) {
        PreviewWindow w({c.path, {.caption = c.caption, .saveOpenButtons = c.saveOpen}});
        w.windowStart();
        EXPECT_EQ(w.windowTitle(), c.expected) << c.caption;
    }
}

TEST_F(PreviewWindowTest, ClosingSavesTheSettingsAndTheNextWindowRestoresThem) {
    auto doc = test::pagesDocument(3);
    PreviewOptions options;
    options.initialZoom = 0.5f;
    options.toolbarLocation = 2;
    QRect shown;
    preview(
        doc->path(),
        [&](PreviewWindow& w) {
            EXPECT_EQ(w.zoomIndex(), 3);
            EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Top);
            w.move(40, 30);
            w.resize(620, 480);
            shown = QRect(w.pos(), w.size());
            w.showMaximized();
            w.showNormal();
            QTest::keyClick(&w, Qt::Key_Escape);
        },
        options);
    EXPECT_EQ(setting("Zoom Index"), "3");
    EXPECT_EQ(setting("Toolbar Location"), "2");
    EXPECT_EQ(setting("Window State"), "Normal");
    const QStringList position = setting("Window Position").split(',');
    ASSERT_EQ(position.size(), 4);
    // The restored rectangle, outer size in twips.
    EXPECT_EQ(PageView::toPixels(position[0].toInt()), shown.x());
    EXPECT_EQ(PageView::toPixels(position[1].toInt()), shown.y());
    EXPECT_GE(position[2].toInt(), PageView::toTwips(620));
    EXPECT_LT(position[2].toInt(), PageView::toTwips(620) + 600);

    // Saved zoom and toolbar place come back when the options leave them to the settings.
    preview(doc->path(), [](PreviewWindow& w) {
        EXPECT_EQ(w.zoomIndex(), 3);
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Top);
        w.closeWindow();
    });
}

TEST_F(PreviewWindowTest, ASavedPositionOffTheScreenOpensCentredAt6000Twips) {
    host::saveSetting(kApp, kSection, "Window Position", "-300,100,9000,7000");
    auto doc = test::pagesDocument(1);
    preview(doc->path(), [](PreviewWindow& w) {
        EXPECT_EQ(w.windowHeightTwips(), PageView::toTwips(PageView::toPixels(
                                             6000 - w.captionAllowance() - w.frameAllowance())) +
                                             w.captionAllowance() + w.frameAllowance());
        const QRect screen = w.screen()->geometry();
        EXPECT_NEAR(w.x() + w.width() / 2.0, screen.center().x(), 20);
        w.closeWindow();
    });
}

TEST_F(PreviewWindowTest, ASavedPositionReachingPastTheScreenIsMovedOntoIt) {
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    const Twips width = PageView::toTwips(usable.width());
    const Twips height = PageView::toTwips(usable.height());
    // Accepted as saved, yet its right and bottom edges lie past the screen's.
    const QString saved = QStringLiteral("%1,%2,%3,%4")
                              .arg(width - 1000)
                              .arg(height - 2000)
                              .arg(width / 2)
                              .arg(height / 2);
    host::saveSetting(kApp, kSection, "Window Position", saved);
    auto doc = test::pagesDocument(1);
    preview(doc->path(), [&](PreviewWindow& w) {
        EXPECT_EQ(w.windowWidthTwips(),
                  PageView::toTwips(PageView::toPixels(width / 2 - w.frameAllowance())) +
                      w.frameAllowance());
        const QRect outer(w.pos(), QSize(PageView::toPixels(w.windowWidthTwips()),
                                         PageView::toPixels(w.windowHeightTwips())));
        EXPECT_TRUE(usable.adjusted(-1, -1, 1, 1).contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        EXPECT_NEAR(outer.right(), usable.right(), 2);
        EXPECT_NEAR(outer.bottom(), usable.bottom(), 2);
        w.closeWindow();
    });
}

TEST_F(PreviewWindowTest, ToolbarButtonsAreNamedByTheirTipsToAssistiveTools) {
    auto doc = test::pagesDocument(2);
    preview(doc->path(), [](PreviewWindow& w) {
        const std::pair<const char*, QString> buttons[] = {{"btnClose", "Close"},
                                                           {"btnFirstPageDis", "First Page"},
                                                           {"btnTwoPage", "Two Page View"}};
        for (const auto& [name, tip] : buttons) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(find(w, name));
            ASSERT_NE(accessible, nullptr) << name;
            EXPECT_EQ(accessible->text(QAccessible::Name), tip) << name;
            EXPECT_EQ(accessible->role(), QAccessible::Button) << name;
        }
        w.closeWindow();
    });
}

TEST_F(PreviewWindowTest, AVanishedOrDamagedDocumentShowsTheRenderersMessageAndStillCloses) {
    docuvel::test::TestDocument damaged;
    damaged.line(0.1f, 0.1f, 0.9f, 0.9f).record(5);
    const struct {
        std::string path;
        QString title;
    } cases[] = {{"/nonexistent/preview-gone.doc", "Document Deleted or Moved!"},
                 {damaged.path(), "Unknown Document Error!"}};
    for (const auto& c : cases) {
        dialogs.messages.clear();
        preview(c.path, [](PreviewWindow& w) { pressButton(w, "btnClose"); });
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.path;
        EXPECT_EQ(dialogs.messages[0].title, c.title);
    }
}

TEST_F(PreviewWindowTest, ErrorsWhileDrawingAreShownOnceAfterDrawing) {
    auto doc = test::pagesDocument(3);
    PreviewOptions fit;
    fit.initialZoom = -1;
    PreviewWindow w({doc->path(), fit});
    int attempts = 0;
    w.pageView().setRenderer([&](gdi::Dc&, const std::string&, std::int16_t, int, int) {
        ++attempts;
        com::raise(7, "Out of memory");
    });
    w.windowStart();
    w.showTwoPages();
    EXPECT_EQ(attempts, 3); // page 1, then pages 1 and 2
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, "Unknown Error!");
    EXPECT_EQ(dialogs.messages[1].text,
              "There has been an unknown error attempting to draw the page image. An "
              "insufficient amount of memory or resources is suspected!\r\rError Code: 7");
    EXPECT_EQ(dialogs.messages[1].icon, host::MsgIcon::Exclamation);
}

TEST_F(PreviewWindowTest, ZoomToClickedAreaGoesTo100PercentAndBackToFit) {
    auto doc = test::pagesDocument(1);
    PreviewOptions options;
    options.initialZoom = 0.5f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            // The right tenth of a one-page view at 50%.
            const int sw = PageView::toTwips(w.pageView().leftSurface().width());
            const int sh = PageView::toTwips(w.pageView().leftSurface().height());
            w.ZoomToClickedArea(sw - sw / 40, sh / 2, sw, sh, true);
            EXPECT_EQ(w.zoomIndex(), kFullSizeIndex);
            ASSERT_TRUE(w.pageView().scrollLayout().hor.visible);
            EXPECT_EQ(w.pageView().horValue(), w.pageView().scrollLayout().hor.min);
            w.ZoomToClickedArea(10, 10, sw, sh, true);
            EXPECT_EQ(w.zoomIndex(), kFitIndex);
            w.closeWindow();
        },
        options);
}

TEST_F(PreviewWindowTest, TheToolbarMovesBetweenEdgesAndCollapsesWhenAutoHidden) {
    auto doc = test::pagesDocument(3);
    PreviewOptions options;
    options.autoHideToolbar = true;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            QWidget* toolbar = find(w, "pctToolbar");
            EXPECT_EQ(toolbar->height(), PageView::toPixels(kToolbarCollapsed));
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), toolbar->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(toolbar, &enter);
            EXPECT_EQ(toolbar->height(), PageView::toPixels(kToolbarHeightBottom));
            EXPECT_EQ(toolbar->geometry().bottom(), w.height() - 1);
            QTest::mouseMove(&w.pageView().leftSurface(), QPoint(20, 20));
            EXPECT_EQ(toolbar->height(), PageView::toPixels(kToolbarCollapsed));

            // Dragged to the top edge and dropped there.
            w.setAutoHideToolbar(false);
            const QPoint grip(5, toolbar->height() / 2);
            QTest::mousePress(toolbar, Qt::LeftButton, {}, grip);
            QTest::mouseRelease(toolbar, Qt::LeftButton, {}, toolbar->mapFrom(&w, QPoint(5, 3)));
            EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Top);
            EXPECT_EQ(toolbar->y(), PageView::toPixels(-10));
            EXPECT_EQ(toolbar->height(), PageView::toPixels(kToolbarHeightTop));
            EXPECT_GE(w.pageView().leftSurface().y(), toolbar->geometry().bottom());
            w.MoveToolbar(w.windowHeightTwips() - 100);
            EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
            w.closeWindow();
        },
        options);
    EXPECT_EQ(setting("Toolbar Location"), "1");
}

// Dragging the toolbar: the up-down pointer while the button is held; the toolbar goes to an edge
// as soon as the pointer nears it outside the toolbar, not waiting for the drop.
TEST_F(PreviewWindowTest, DraggingTheToolbarShowsTheUpDownPointerAndMovesItOnTheWay) {
    auto doc = test::pagesDocument(3);
    preview(doc->path(), [](PreviewWindow& w) {
        QWidget* toolbar = find(w, "pctToolbar");
        auto moveTo = [&](QPoint inWindow) {
            const QPoint local = toolbar->mapFrom(&w, inWindow);
            QMouseEvent move(QEvent::MouseMove, local, toolbar->mapToGlobal(local), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(toolbar, &move);
        };
        ASSERT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
        QTest::mousePress(toolbar, Qt::LeftButton, {}, QPoint(5, toolbar->height() / 2));
        EXPECT_EQ(toolbar->cursor().shape(), Qt::SizeVerCursor);
        // Moving over the toolbar itself, or over the pages short of the top, leaves it there.
        moveTo(QPoint(40, toolbar->y() + 2));
        moveTo(QPoint(40, w.height() / 2));
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
        moveTo(QPoint(40, 3));
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Top);
        EXPECT_EQ(toolbar->y(), PageView::toPixels(-10));
        EXPECT_EQ(toolbar->cursor().shape(), Qt::SizeVerCursor);
        moveTo(QPoint(40, w.height() - 2));
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
        QTest::mouseRelease(toolbar, Qt::LeftButton, {}, toolbar->mapFrom(&w, QPoint(40, 200)));
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
        EXPECT_FALSE(toolbar->testAttribute(Qt::WA_SetCursor));
        // Without a press the pointer passing by moves nothing.
        moveTo(QPoint(40, 3));
        EXPECT_EQ(w.toolbar().location(), ToolbarLocation::Bottom);
        w.closeWindow();
    });
}

// Maximising: the toolbar, the bars and the corner square are hidden first and placed again for
// the new size; an ordinary resize does not hide them.
TEST_F(PreviewWindowTest, MaximisingHidesTheToolbarAndBarsBeforePlacingThemAgain) {
    auto doc = test::pagesDocument(3);
    PreviewOptions options;
    options.initialZoom = 1.0f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            struct HideCounter : QObject {
                std::map<QString, int> hides;
                bool eventFilter(QObject* watched, QEvent* event) override {
                    if (event->type() == QEvent::Hide)
                        ++hides[watched->objectName()];
                    return false;
                }
            } counter;
            const std::array<const char*, 4> names = {"pctToolbar", "scrHor", "scrVer",
                                                      "pctScrollMagnet"};
            for (const char* name : names)
                find(w, name)->installEventFilter(&counter);
            w.resize(640, 480);
            testsupport::settle();
            ASSERT_TRUE(w.pageView().scrollLayout().ver.visible);
            EXPECT_TRUE(counter.hides.empty());

            w.showMaximized();
            testsupport::settle();
            ASSERT_TRUE(w.isMaximized());
            for (const char* name : names)
                EXPECT_GE(counter.hides[name], 1) << name;
            QWidget* toolbar = find(w, "pctToolbar");
            EXPECT_TRUE(toolbar->isVisible());
            EXPECT_EQ(toolbar->geometry().bottom(), w.height() - 1);
            EXPECT_GE(toolbar->width(), w.width());
            const ScrollLayout& layout = w.pageView().scrollLayout();
            EXPECT_EQ(find(w, "scrHor")->isVisible(), layout.hor.visible);
            EXPECT_EQ(find(w, "scrVer")->isVisible(), layout.ver.visible);
            EXPECT_EQ(find(w, "pctScrollMagnet")->isVisible(), layout.magnetVisible);
            for (const char* name : names)
                find(w, name)->removeEventFilter(&counter);
            w.closeWindow();
        },
        options);
}

TEST_F(PreviewWindowTest, AMultiPageWindowKeepsItsMinimumWidth) {
    auto doc = test::pagesDocument(2);
    preview(doc->path(), [](PreviewWindow& w) {
        w.resize(50, 50);
        testsupport::settle();
        EXPECT_GE(w.windowWidthTwips(), 7350 - PageView::twipsPerPixel());
        EXPECT_GE(w.windowHeightTwips(), 3500 - PageView::twipsPerPixel());
        w.closeWindow();
    });
}

// Two pages wider and taller than the window open at their top-left corner: the left page from its
// left edge, both from their tops, wherever the one-page view was scrolled.
TEST_F(PreviewWindowTest, TwoPageViewOpensAtTheTopLeftOfThePair) {
    auto doc = test::pagesDocument(3);
    PreviewOptions options;
    options.initialZoom = 1.0f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            PageView& view = w.pageView();
            ASSERT_TRUE(view.scrollLayout().ver.visible);
            view.setVerValue(view.scrollLayout().ver.min); // the page's bottom in view
            pressButton(w, "btnTwoPage");
            const ScrollLayout& layout = view.scrollLayout();
            ASSERT_TRUE(layout.hor.visible && layout.ver.visible);
            EXPECT_EQ(view.horValue(), layout.hor.max);
            EXPECT_EQ(view.verValue(), layout.ver.max);
            EXPECT_EQ(view.leftShown(), 1);
            w.closeWindow();
        },
        options);
}

TEST_F(PreviewWindowTest, AutoScrollSlidesTheTwoPageViewToThePageInUse) {
    auto doc = test::pagesDocument(5);
    PreviewOptions options;
    options.initialZoom = 1.0f;
    preview(
        doc->path(),
        [](PreviewWindow& w) {
            pressButton(w, "btnTwoPage");
            PageView& view = w.pageView();
            ASSERT_TRUE(view.scrollLayout().hor.visible);
            view.setHorValue(view.scrollLayout().hor.min); // the right page in view
            pressButton(w, "btnNextPage");
            EXPECT_EQ(view.horValue(), view.scrollLayout().hor.max);
            pressButton(w, "btnLastPage");
            const int rightLeft = view.horValue() + view.surfaceSize().width + kPageGap;
            EXPECT_TRUE(rightLeft <= 1500 || view.horValue() == view.scrollLayout().hor.min)
                << rightLeft;
            w.closeWindow();
        },
        options);
}

// The component's windows as the server frame installs them.
class PreviewWindows final : public DocumentWindows {
public:
    void preview(const PreviewRequest& request) override { showPreview(request); }
    void print(const PrintRequest&) override {}
    void printWithDialog(const PrintDialogRequest&) override {}
};

TEST_F(PreviewWindowTest, PreviewDocShowsANewWindowPerCallAndLeavesNoTemporaryFile) {
    PreviewWindows windows;
    setDocumentWindows(&windows);
    std::string path;
    {
        com::ServerLock lock;
        auto* object = new Docuvel(lock);
        auto doc = com::Ptr<_Docuvel>::adopt(object);
        doc->let_PreviewCaption("Report");
        doc->DrawText("Hello", 1, 1);
        std::vector<PreviewWindow*> shown;
        for (int call = 1; call <= 2; ++call) {
            testsupport::NextModalWindow modal([&](QWidget& window) {
                PreviewWindow& w = previewOf(window);
                shown.push_back(&w);
                path = w.pageView().documentPath();
                EXPECT_TRUE(std::filesystem::exists(path));
                EXPECT_EQ(w.windowTitle(), "Report");
                // The object goes on writing the same document after a preview.
                EXPECT_EQ(w.pageCount(), call);
                w.closeWindow();
            });
            doc->PreviewDoc();
            EXPECT_TRUE(modal.ran());
            doc->NewPage();
            doc->DrawText("More", 1, 1);
        }
        EXPECT_EQ(shown.size(), 2u);
    }
    setDocumentWindows(nullptr);
    EXPECT_FALSE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace docuvel::preview
