// The page view on its own: pages rendered onto the surfaces only when their drawing was lost,
// surfaces moved by the bars and by dragging.
#include "component/preview/PageView_p.h"
#include "component/preview/tests/PreviewTestSupport.h"
#include "component/render/RenderPage.h"
#include "component/server/RendererMessageBox.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace docuvel::preview {
namespace {

class PageViewTest : public ::testing::Test, testsupport::ApplicationFirst {
protected:
    PageViewTest() {
        view.resize(700, 600);
        view.setRenderer(
            [this](gdi::Dc& dc, const std::string& path, std::int16_t page, int w, int h) {
                ++renders;
                RenderPage(dc, path, page, w, h);
            });
        view.setDocument(doc->path(), 8.5f, 11.0f, 5);
        setRendererMessageSink(&showRendererMessageBox);
    }
    ~PageViewTest() override { setRendererMessageSink(nullptr); }

    void zoom(int index) {
        ZoomInput in;
        in.windowWidth = PageView::toTwips(700);
        in.windowHeight = PageView::toTwips(600);
        in.zoomIndex = index;
        in.twoPageView = view.twoPageView();
        view.applyZoom(in, false);
        ScrollInput area;
        area.clientWidth = PageView::toTwips(700);
        area.usableHeight = PageView::toTwips(600);
        area.surface = view.surfaceSize();
        area.twoPageView = view.twoPageView();
        view.setupScrolling(area, false);
        view.showSurfaces(true);
    }

    std::unique_ptr<docuvel::test::TestDocument> doc = test::pagesDocument(5);
    host::ScriptedDialogs dialogs;
    PageView view;
    int renders = 0;
};

TEST_F(PageViewTest, ScrollingAndDraggingMoveTheDrawnSurfacesWithoutRendering) {
    zoom(kFullSizeIndex);
    view.drawPages();
    ASSERT_EQ(renders, 1);
    EXPECT_EQ(test::pageShown(view.leftSurface().image()), 1);
    ASSERT_TRUE(view.scrollLayout().hor.visible && view.scrollLayout().ver.visible);

    const QPoint before = view.leftSurface().pos();
    view.setVerValue(view.verValue() - 3000);
    view.horBar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    view.drawPages();
    EXPECT_EQ(view.leftSurface().y(), before.y() - PageView::toPixels(3000));
    EXPECT_LT(view.leftSurface().x(), before.x());

    // A drag of 100 twips to the right, from a pressed point.
    const PagePositions start = view.pagePositions();
    QTest::mousePress(&view.leftSurface(), Qt::LeftButton, {}, QPoint(300, 300));
    view.dragPage(PageView::toTwips(300) + 100, PageView::toTwips(300));
    EXPECT_EQ(view.pagePositions().left, std::min(start.left + 100, 200));
    EXPECT_EQ(view.horValue(), view.pagePositions().left);
    // Never past the page start.
    view.dragPage(PageView::toTwips(300) + 100000, PageView::toTwips(300));
    EXPECT_EQ(view.pagePositions().left, 200);
    QTest::mouseRelease(&view.leftSurface(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(view.dragging());
    view.drawPages();
    EXPECT_EQ(renders, 1);
}

// A pointer move over the surface with the left button held.
void moveHeld(QWidget& surface, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), surface.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &move);
}

TEST_F(PageViewTest, DraggingFollowsThePointerInTwipsOrWithSlowDragOneTwipPerPixel) {
    zoom(kFullSizeIndex);
    for (bool slow : {false, true}) {
        view.setSlowDrag(slow);
        view.setHorValue(-1000);
        const PagePositions start = view.pagePositions();
        QTest::mousePress(&view.leftSurface(), Qt::LeftButton, {}, QPoint(300, 300));
        moveHeld(view.leftSurface(), QPoint(310, 300));
        const int moved = view.pagePositions().left - start.left;
        EXPECT_EQ(moved, slow ? 10 : PageView::toTwips(10)) << slow;
        EXPECT_EQ(view.leftSurface().cursor().shape(), Qt::SizeAllCursor);
        QTest::mouseRelease(&view.leftSurface(), Qt::LeftButton, {}, QPoint(310, 300));
    }
    EXPECT_EQ(renders, 0);
}

TEST_F(PageViewTest, PagingRendersEachNewPageOnceAndZoomOnlyWhenTheSizeChanges) {
    zoom(kFitIndex);
    view.drawPages();
    for (std::int16_t page : {2, 3, 2, 1}) {
        view.setCurrentPage(page);
        view.drawPages();
        EXPECT_EQ(test::pageShown(view.leftSurface().image()), page);
    }
    EXPECT_EQ(renders, 5);
    view.drawPages();
    zoom(kFitIndex); // same size: the drawing stays
    view.drawPages();
    EXPECT_EQ(renders, 5);
    zoom(3);
    view.drawPages();
    EXPECT_EQ(renders, 6);
}

TEST_F(PageViewTest, TwoPageViewShowsPairsAndTheLastPageOnTheRight) {
    view.setTwoPageView(true);
    zoom(kFitIndex);
    const struct { std::int16_t current, left, right; } cases[] = {{1, 1, 2}, {3, 3, 4}, {5, 4, 5}};
    for (const auto& c : cases) {
        view.setCurrentPage(c.current);
        view.drawPages();
        EXPECT_EQ(view.leftShown(), c.left);
        EXPECT_EQ(view.rightShown(), c.right);
        EXPECT_EQ(test::pageShown(view.leftSurface().image()), c.left);
        EXPECT_EQ(test::pageShown(view.rightSurface().image()), c.right);
    }
}

TEST_F(PageViewTest, SurfacesHoldDevicePixelsForTheRenderer) {
    zoom(kFullSizeIndex);
    const qreal ratio = view.leftSurface().devicePixelRatioF();
    EXPECT_EQ(view.surfaceWidthPx(), int(std::lround(PageView::toPixels(12240) * ratio)));
    EXPECT_EQ(view.leftSurface().width(), PageView::toPixels(12240));
    view.drawPages();
    EXPECT_EQ(view.leftSurface().image().width(), view.surfaceWidthPx());
}

TEST_F(PageViewTest, AVanishedDocumentShowsTheRenderersMessage) {
    view.setDocument("/nonexistent/preview.doc", 8.5f, 11.0f, 1);
    zoom(kFitIndex);
    EXPECT_TRUE(view.drawPages().empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Document Deleted or Moved!");
}

} // namespace
} // namespace docuvel::preview
