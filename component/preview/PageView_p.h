#pragma once
// The pages of a preview: two page surfaces, the two scroll bars that move them and the square
// between the bars. It renders a page only when its surface lost its drawing (size, zoom, view
// mode or printer changed); scrolling and dragging move the drawn surfaces. Geometry is in twips
// and turned into pixels here; the surfaces hold device pixels, so a page stays sharp on a
// high-density screen.

#include "component/preview/PreviewGeometry_p.h"
#include "platform/gdi/Gdi.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollBar;

namespace docuvel::preview {

// A page surface: white, keeps its drawn image until it is cleared.
class PageSurface : public QWidget {
    Q_OBJECT
public:
    explicit PageSurface(QWidget* parent);
    // What the surface shows; empty while it is blank.
    const QImage& image() const;
    // Blank (white) until drawn on again; the image is kept for reuse.
    void clear();
    // The image to draw on: the surface's size in device pixels, white.
    QImage& canvas();

signals:
    void pressed(QPoint position, Qt::MouseButton button);
    void moved(QPoint position);
    void released();
    void doubleClicked(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool blank_ = true;
};

// What the view asks of the renderer: one page of the document onto a surface of that pixel size.
using PageRenderer = std::function<void(gdi::Dc& dc, const std::string& documentPath,
                                        std::int16_t page, int widthPx, int heightPx)>;

// A failure while drawing: shown once after all pages are drawn.
struct DrawError {
    int number = 0;
};

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The renderer; RenderPage unless a test counts the calls.
    void setRenderer(PageRenderer renderer);

    void setDocument(const std::string& path, float pageWidth, float pageHeight,
                     std::int16_t pageCount);
    const std::string& documentPath() const { return documentPath_; }

    // Page in use; in two-page view the left page, except on the last page, shown on the right.
    std::int16_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int16_t page) { currentPage_ = page; }
    bool twoPageView() const { return twoPageView_; }
    void setTwoPageView(bool on);
    // SlowDrag: pointer coordinates on the surfaces in pixels instead of twips.
    void setSlowDrag(bool on) { slowDrag_ = on; }

    // ----- geometry (twips) ----------------------------------------------------------------------

    static Twips twipsPerPixel();
    static int toPixels(Twips twips);
    static Twips toTwips(int pixels);

    SurfaceSize surfaceSize() const { return surface_; }
    // ApplyZoom: sizes both surfaces; a change (or force) clears them and forgets what they show.
    void applyZoom(const ZoomInput& in, bool force);
    // surfaceWidthPx and surfaceHeightPx: the left surface's pixels, as RenderPage gets them.
    int surfaceWidthPx() const;
    int surfaceHeightPx() const;

    // SetupScrolling over the usable area; with horCentre the two pages are centred horizontally.
    void setupScrolling(const ScrollInput& in, bool horCentre);
    const ScrollLayout& scrollLayout() const { return layout_; }
    // PositionPages from the bars' values.
    void positionPages();
    PagePositions pagePositions() const { return positions_; }
    int horValue() const;
    int verValue() const;
    void setHorValue(int value);
    void setVerValue(int value);
    // A key's step on one bar: delta toward Max when positive, toward Min otherwise, held at that
    // end. False, moving nothing, when the bar is hidden or already at that end.
    bool stepBar(Qt::Orientation orientation, int delta);
    // Every visible bar to its Max (the page's start) or its Min (its end) and the pages placed
    // once; false when nothing had to move.
    bool scrollToStart();
    bool scrollToEnd();

    // ----- drawing -------------------------------------------------------------------------------

    // The pages each surface should show: (left, right), right 0 in one-page view.
    std::pair<std::int16_t, std::int16_t> pagesToShow() const;
    // DrawPages: renders what changed; the failures, for one message after drawing.
    std::vector<DrawError> drawPages();
    // Surfaces lose their drawing; the next drawPages renders again.
    void forgetShownPages();
    void clearPages();
    std::int16_t leftShown() const { return leftShown_; }
    std::int16_t rightShown() const { return rightShown_; }

    void showSurfaces(bool show);
    // Both bars and the square between them out of sight until scrolling is set up again.
    void hideBars();
    PageSurface& leftSurface() { return *left_; }
    PageSurface& rightSurface() { return *right_; }
    QScrollBar& horBar() { return *hor_; }

    // ----- dragging ------------------------------------------------------------------------------

    // DragPage: the page follows the pointer (x, y on the surface, twips or SlowDrag pixels).
    void dragPage(int x, int y);
    bool dragging() const { return dragOriginX_ != 0 || dragOriginY_ != 0; }

signals:
    // A left press with neither bar visible, and a release: the window puts the focus back.
    void wantsDefaultFocus();
    void doubleClickedPage(int x, int y, int surfaceWidth, int surfaceHeight, bool leftPage);
    void pointerOverPages();
    // A right press on a page surface, at that point of the surface.
    void rightPressedPage(PageSurface* surface, QPoint position);
    void magnetPressed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeSurfaces();
    void renderOnto(PageSurface& surface, std::int16_t page, std::vector<DrawError>& errors);
    int pointerUnit(QPoint position) const;
    int pointerUnitY(QPoint position) const;
    void pressOn(PageSurface& surface, QPoint position, Qt::MouseButton button);

    PageSurface* left_;
    PageSurface* right_;
    QScrollBar* hor_;
    QScrollBar* ver_;
    QWidget* magnet_;
    PageRenderer renderer_;

    std::string documentPath_;
    float pageWidth_ = 8.5f, pageHeight_ = 11.0f;
    std::int16_t pageCount_ = 1;
    std::int16_t currentPage_ = 1;
    bool twoPageView_ = false;
    bool slowDrag_ = false;

    SurfaceSize surface_;
    ScrollLayout layout_;
    PagePositions positions_;
    std::int16_t leftShown_ = 0, rightShown_ = 0;
    bool scrollGuard_ = false;
    int dragOriginX_ = 0, dragOriginY_ = 0;
};

} // namespace docuvel::preview
