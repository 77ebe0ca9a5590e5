#pragma once
// The preview window's popup menu, opened by the right mouse button: the toolbar's commands again,
// "Auto Hide Toolbar", and on a page "Zoom To Clicked Area". Built on first use, as most previews
// close without it ever opening; which entries show follows the options and, at each opening, the
// document and the view.

#include "component/preview/PreviewNavigation_p.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QWidget;

namespace docuvel::preview {

class PreviewPopupMenu final : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool printEntry = true;
        bool docInfoEntry = true;
        bool saveOpenEntries = true;
    };
    // Where a right press hit a page, with the page surface's size, for "Zoom To Clicked Area".
    struct ClickedPoint {
        int x = 0, y = 0, surfaceWidth = 0, surfaceHeight = 0;
        bool leftPage = true;
    };
    // What the entries reflect as the menu opens.
    struct ViewState {
        std::int16_t pageCount = 1;
        std::int16_t currentPage = 1;
        bool twoPageView = false;
        int zoomIndex = -1;
        bool autoHideToolbar = false;
    };

    PreviewPopupMenu(const Options& options, QWidget* window);

    QMenu& menu();
    // On a page, with "Zoom To Clicked Area" for that point; beside the pages or on the toolbar
    // without it.
    void openOnPage(QPoint globalPosition, const ClickedPoint& point, const ViewState& view);
    void openBeside(QPoint globalPosition, const ViewState& view);

    // From now on the caption of "Zoom To Clicked Area" says what the entry will do at the zoom
    // chosen: "Fit in Window" at 100 %, "Zoom 100% To Clicked Area" at any other.
    void followZoom() { captionFollowsZoom_ = true; }
    void zoomChanged(int zoomIndex);

signals:
    void zoomToClickedAreaChosen(int x, int y, int surfaceWidth, int surfaceHeight, bool leftPage);
    void autoHideToolbarChosen();
    void onePageViewChosen();
    void twoPageViewChosen();
    void zoomChosen(int index);
    void navigationChosen(Navigation to);
    void printChosen();
    void documentInfoChosen();
    void saveChosen();
    void openChosen();

private:
    void build();
    void open(QPoint globalPosition, bool onPage, const ViewState& view);

    const Options options_;
    QWidget* window_;
    QMenu* mnuPop_ = nullptr;
    QAction* mnuPopZoomToHere_ = nullptr;
    QAction* mnuPopDash1_ = nullptr;
    QAction* mnuPopToolbar_ = nullptr;
    QAction* mnuPopZoomTwoPageView_ = nullptr;
    QAction* mnuPopZoomOnePageView_ = nullptr;
    QAction* mnuPopZoomDash1_ = nullptr;
    std::array<QAction*, 10> mnuPopZooms_{};
    QAction* mnuPopDash3_ = nullptr;
    std::array<QAction*, 4> mnuPopPages_{};
    // The caption of "Zoom To Clicked Area", kept while the menu is not built.
    QString zoomToHereText_ = QStringLiteral("Zoom To Clicked Area");
    bool captionFollowsZoom_ = false;
    ClickedPoint clicked_;
};

} // namespace docuvel::preview
