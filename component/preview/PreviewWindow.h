#pragma once
// The preview window: the pages of a finished document file, one or two side by side, at a zoom
// from its list, with the toolbar to page through them. A new window for every preview request;
// its options come only through the twelve write-only properties, set before it is shown.

#include "component/preview/PageView.h"
#include "component/preview/PreviewGeometry.h"
#include "component/preview/PreviewSettings.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QRegion;

namespace docuvel::preview {

class ToolbarButton;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // ----- the twelve public properties, in the order the document object sets them --------------
    void let_DocFilePath(const std::string& path);
    void let_PrevWindowCapt(const std::string& caption);
    void let_PrevWindowBackColor(std::uint32_t color);
    void let_SlowDrag(std::int16_t value);
    void let_PrevToolbarHidden(std::int16_t value);
    void let_PrevToolbarLoc(std::int16_t value);
    void let_PrevAutoScr(bool value);
    void let_PrevCanChangeOpt(bool value);
    void let_PrevSaveOpenButt(bool value);
    void let_PrevDocInfoButt(bool value);
    void let_PrevPrintButt(bool value);
    void let_PrevInitialZoomLevel(float value);

    // ----- public methods
    // --------------------------------------------------------------------------
    void LoadDocument();
    void LoadCaption();
    void DragPage(int x, int y);
    void SetupScrolling(bool horCenterOption);

    // Window start: placement, zoom list, toolbar, document and the initial zoom. Runs once,
    // before the window is first shown.
    void windowStart();
    // Shows the window modally and returns when it closes.
    int exec() override;

    // ----- what tests and the commands read
    // --------------------------------------------------------
    PageView& pageView() { return *view_; }
    std::int16_t currentPage() const { return view_->currentPage(); }
    std::int16_t pageCount() const { return pageCount_; }
    bool twoPageView() const { return view_->twoPageView(); }
    int zoomIndex() const;
    ToolbarLocation toolbarLocation() const { return toolbarLocation_; }
    bool toolbarCollapsed() const { return toolbarCollapsed_; }
    Twips captionAllowance() const { return captionAllowance_; }
    Twips frameAllowance() const { return frameAllowance_; }
    Twips windowWidthTwips() const;
    Twips windowHeightTwips() const;
    // The navy texts painted on the toolbar, in toolbar pixels: "Page" and "of N" around the
    // page-number box, or "Page 1 of 1" beside the zoom list.
    struct ToolbarText {
        QString text;
        QRect place;
    };
    std::vector<ToolbarText> toolbarTexts() const;
    // The colour of the toolbar's two edge lines: black unless the toolbar sits at the bottom
    // above a horizontal scroll bar.
    QColor toolbarEdgeColor() const;

    // ----- commands ----------------------------------------------------------------------------
    enum class Navigation { First, Previous, Next, Last };
    void navigate(Navigation to);
    void selectZoom(int index);
    void showTwoPages();
    void showOnePage();
    void CommitPageEntry();
    void ZoomToClickedArea(int x, int y, int surfaceWidth, int surfaceHeight, bool leftPage);
    void setAutoHideToolbar(bool on);
    // Dragging the toolbar to a window height y (twips) moves it to that edge.
    void MoveToolbar(Twips y);
    void closeWindow();
    // The print dialog with the pages in view as its current-page choice, then the job.
    void printCommand();
    // Title, author and comment in their dialog (changed there when the options allow), then
    // read back from the file into the caption.
    void documentInfoCommand();
    // Another document chosen in the open dialog replaces the one in view, in this window.
    void openCommand();
    // A copy of the document in view saved under a chosen name; the window goes on with the copy.
    void saveCommand();
    // The corner square between the bars, pressed (or End): the view goes to the end of the page.
    void pressScrollMagnet();
    // The popup menu as a right press opens it: on a page with "Zoom To Clicked Area", on the
    // background or the toolbar without it.
    void openPopup(QPoint globalPosition, bool onPage);
    // Built on first use: most previews close without it ever opening.
    QMenu& popupMenu();

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class KeyPreview;
    // The window's own keys, seen before the control with the focus; true when the key was one.
    bool previewKey(const QKeyEvent& key);
    std::function<void()> keyCommand(int key, bool ctrl);
    void pageKey(Navigation to);
    bool saveCopy(const QString& target);
    void exclamation(const QString& title, const QString& text);

    void buildToolbar();
    void ensurePageControls();
    void buildPopup();
    // The entries the options offer or leave out, once the window has started.
    void applyPopupOptions();
    void preparePopup();
    void zoomToPopupPoint();
    void RestoreWindowPlacement();
    void SaveWindowSettings();
    void LayoutToolbar();
    void placeToolbarControls();
    void paintToolbar(const QRegion& dirty);
    void ApplyZoom(bool force);
    void DrawPages();
    void UpdateNavigationButtons();
    void SetDefaultFocus();
    void ClearPages();
    void AutoScrollToPage();
    void CollapseToolbar();
    void ExpandToolbar();
    void zoomChanged();
    void resizeReaction();
    void commitPageNumber();
    void showPageNumber();
    void setNavigationGreyed(bool first, bool previous, bool next, bool last);
    // Text and control sizes the toolbar's layout and labels use, in toolbar pixels. Shaping the
    // same few words is costly: they are measured once per font and page count for the process.
    struct ToolbarMetrics {
        int pageText = 0, ofText = 0, oneOfOneText = 0, textHeight = 0;
        int zoomLabel = 0, editHeight = 0, comboWidth = 0, comboHeight = 0;
    };
    const ToolbarMetrics& toolbarMetrics() const;
    // The entry this window last used, with what it was looked up for; a font change drops it.
    mutable const ToolbarMetrics* metrics_ = nullptr;
    mutable std::pair<int, int> metricsFor_{};
    ZoomInput zoomInput() const;
    ScrollInput scrollInput() const;
    Twips clientWidthTwips() const;
    Twips clientHeightTwips() const;
    void trackNormalGeometry();

    // Properties.
    std::string docFilePath_;
    std::string prevWindowCapt_;
    std::uint32_t prevWindowBackColor_ = 0x7D7D7D;
    std::int16_t slowDrag_ = 0;
    std::int16_t prevToolbarHidden_ = 0;
    std::int16_t prevToolbarLoc_ = 0;
    bool prevAutoScr_ = true;
    bool prevCanChangeOpt_ = true;
    bool prevSaveOpenButt_ = true;
    bool prevDocInfoButt_ = true;
    bool prevPrintButt_ = true;
    float prevInitialZoomLevel_ = 0;

    // Fields.
    std::string docTitle_, docAuthor_, docComment_;
    std::int16_t pageCount_ = 1;
    float pageWidth_ = 8.5f, pageHeight_ = 11.0f;
    QString appliedZoomText_;
    bool resizeGuard_ = false;
    bool zoomingToClick_ = false;
    bool started_ = false;
    bool closing_ = false;
    Twips captionAllowance_ = 0;
    Twips frameAllowance_ = 0;
    ToolbarLocation toolbarLocation_ = ToolbarLocation::Bottom;
    // The saved settings, read once as the window starts.
    StoredWindowSettings stored_;
    // "Toolbar Location" as saved when the window started; only closing writes it.
    std::optional<ToolbarLocation> savedToolbarLocation_;
    bool autoHide_ = false;
    bool toolbarCollapsed_ = false;
    QRect normalGeometry_;
    // The size the pages and bars were last placed for.
    QSize laidOutSize_;
    bool draggingToolbar_ = false;

    // Controls.
    PageView* view_;
    QWidget* toolbar_;
    // The page buttons, the page-number box and the view buttons serve documents of more than
    // one page: they are made when the first such document loads (ensurePageControls), so a
    // one-page document never pays for them.
    std::array<ToolbarButton*, 4> pageButtons_{};
    std::array<ToolbarButton*, 4> pageButtonsDis_{};
    QLineEdit* txtPageNumber_ = nullptr;
    QLabel* lblZoom_;
    QComboBox* cmbZoomLevel_;
    ToolbarButton* btnOnePage_ = nullptr;
    ToolbarButton* btnTwoPage_ = nullptr;
    ToolbarButton* btnPrint_;
    ToolbarButton* btnDocInfo_;
    ToolbarButton* btnSave_;
    ToolbarButton* btnOpen_;
    ToolbarButton* btnClose_;
    std::unique_ptr<KeyPreview> keyPreview_;

    // The popup menu; which entries exist follows the document and the options.
    QMenu* mnuPop_ = nullptr;
    QAction* mnuPopZoomToHere_ = nullptr;
    QAction* mnuPopDash1_ = nullptr;
    QAction* mnuPopToolbar_ = nullptr;
    QMenu* mnuPopZoom_ = nullptr;
    QAction* mnuPopZoomTwoPageView_ = nullptr;
    QAction* mnuPopZoomOnePageView_ = nullptr;
    QAction* mnuPopZoomDash1_ = nullptr;
    std::array<QAction*, 10> mnuPopZooms_{};
    QAction* mnuPopDash3_ = nullptr;
    std::array<QAction*, 4> mnuPopPages_{};
    QAction* mnuPopDash4_ = nullptr;
    QAction* mnuPopPrint_ = nullptr;
    QAction* mnuPopDash5_ = nullptr;
    QAction* mnuPopShowDocInfo_ = nullptr;
    QMenu* mnuPopSaveOpenDoc_ = nullptr;
    // The caption of "Zoom To Clicked Area", kept while the menu is not built.
    QString zoomToHereText_;
    // Where the right press that opened the menu hit a page: for "Zoom To Clicked Area".
    struct PopupPoint {
        int x = 0, y = 0, surfaceWidth = 0, surfaceHeight = 0;
        bool leftPage = true;
    } popupPoint_;
    // The first caption of "Zoom To Clicked Area" lasts until the user changes the zoom.
    bool zoomCaptionFollows_ = false;
};

} // namespace docuvel::preview
