#pragma once
// The preview window: the pages of a finished document file, one or two side by side, at a zoom
// from its list, with the toolbar, the popup menu and the keys to page through them. A new window
// for every preview request, built from the request's options. The window is the frame: it places
// itself, lays out the page view and the toolbar, and carries out what they, the popup menu and the
// keys ask for.

#include "component/document/DocumentWindows.h"
#include "component/preview/PageView_p.h"
#include "component/preview/PreviewDocument_p.h"
#include "component/preview/PreviewGeometry_p.h"
#include "component/preview/PreviewNavigation_p.h"
#include "component/preview/PreviewPopupMenu_p.h"
#include "component/preview/PreviewSettings_p.h"

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace docuvel::preview {

class KeyPreview;
class PreviewFileCommands;
class PreviewToolbar;
struct KeyBinding;
struct WindowFrame;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    using Navigation = preview::Navigation;

    // The document at request.documentPath with the document object's preview options.
    explicit PreviewWindow(const PreviewRequest& request, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Window start: placement, toolbar, document and the initial zoom. Runs once, before the
    // window is first shown.
    void windowStart();
    // Shows the window modally and returns when it closes.
    int exec() override;

    PageView& pageView() { return *view_; }
    PreviewToolbar& toolbar() { return *toolbar_; }
    PreviewPopupMenu& popup() { return *popup_; }
    std::int16_t currentPage() const { return view_->currentPage(); }
    std::int16_t pageCount() const { return document_.pageCount; }
    bool twoPageView() const { return view_->twoPageView(); }
    int zoomIndex() const;
    // The window's frame as the platform's metrics give it, and the outer size it makes.
    Twips captionAllowance() const { return captionAllowance_; }
    Twips frameAllowance() const { return frameAllowance_; }
    Twips windowWidthTwips() const;
    Twips windowHeightTwips() const;

    void navigate(Navigation to);
    void selectZoom(int index);
    void showTwoPages();
    void showOnePage();
    // A number typed into the page-number box and not yet entered goes to its page.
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

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void connectToolbar();
    void connectPopup();
    // The window's own keys, seen before the control with the focus; true when the key was one.
    bool previewKey(const QKeyEvent& key);
    void runKey(const KeyBinding& binding);
    void stepBar(Qt::Orientation bar, bool large, bool towardMax);
    void pageKey(Navigation to);
    void openPopupBeside(QPoint globalPosition);
    PreviewPopupMenu::ViewState popupView() const;

    void LoadDocument();
    void LoadCaption();
    void RestoreWindowPlacement();
    void SaveWindowSettings();
    void trackNormalGeometry();
    void LayoutToolbar();
    void CollapseToolbar();
    void ExpandToolbar();
    // The pages take the room a collapsing or expanding toolbar gave up or took.
    void toolbarResized();
    void ApplyZoom(bool force);
    void SetupScrolling(bool horCenterOption);
    void DrawPages();
    void ClearPages();
    void UpdateNavigationButtons();
    void SetDefaultFocus();
    void AutoScrollToPage();
    void zoomChanged();
    void resizeReaction();
    void commitPageNumber();
    WindowFrame frame() const;
    ZoomInput zoomInput() const;
    ScrollInput scrollInput() const;
    Twips clientWidthTwips() const;
    Twips clientHeightTwips() const;

    const PreviewOptions options_;
    PreviewDocument document_;
    QString appliedZoomText_;
    bool resizeGuard_ = false;
    bool zoomingToClick_ = false;
    bool started_ = false;
    bool closing_ = false;
    Twips captionAllowance_ = 0;
    Twips frameAllowance_ = 0;
    // The saved settings, read once as the window starts.
    StoredWindowSettings stored_;
    QRect normalGeometry_;
    // The size the pages and bars were last placed for.
    QSize laidOutSize_;

    PageView* view_;
    PreviewToolbar* toolbar_;
    PreviewPopupMenu* popup_;
    std::unique_ptr<PreviewFileCommands> fileCommands_;
    std::unique_ptr<KeyPreview> keyPreview_;
};

} // namespace docuvel::preview
