#include "component/preview/PreviewWindow_p.h"

#include "component/document/TemporaryDocument.h"
#include "component/preview/DocumentInfoDialog_p.h"
#include "component/preview/PreviewFileCommands_p.h"
#include "component/preview/PreviewKeys_p.h"
#include "component/preview/PreviewPopupMenu_p.h"
#include "component/preview/PreviewToolbar_p.h"
#include "component/print/PrintDialogPrinting.h"
#include "component/print/PrintJob.h"
#include "component/print/PrintWindow.h"
#include "platform/com/Error.h"
#include "platform/files/FileExists.h"
#include "platform/host/Dialogs.h"
#include "platform/host/Events.h"
#include "platform/host/Pointer.h"
#include "platform/printer/PagePaper.h"
#include "platform/printer/Printer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace docuvel::preview {

namespace {

const QString kInvalidPageTitle = QStringLiteral("Invalid Page Number!");
const QString kUnknownErrorTitle = QStringLiteral("Unknown Error!");
const QString kUnknownErrorText = QStringLiteral(
    "There has been an unknown error attempting to draw the page image. An insufficient amount "
    "of memory or resources is suspected!\r\rError Code: ");

QColor fromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int px(Twips t) {
    return PageView::toPixels(t);
}

PreviewOptions withTrimmedCaption(PreviewOptions options) {
    options.caption = QString::fromStdString(options.caption).trimmed().toStdString();
    return options;
}

PreviewToolbar::Options toolbarOptions(const PreviewOptions& o) {
    return {.printButton = o.printButton,
            .docInfoButton = o.docInfoButton,
            .saveOpenButtons = o.saveOpenButtons,
            .location = o.toolbarLocation,
            .autoHide = o.autoHideToolbar};
}

PreviewPopupMenu::Options popupOptions(const PreviewOptions& o) {
    return {.printEntry = o.printButton,
            .docInfoEntry = o.docInfoButton,
            .saveOpenEntries = o.saveOpenButtons};
}

} // namespace

PreviewWindow::PreviewWindow(const PreviewRequest& request, QWidget* parent)
    : QDialog(parent),
      options_(withTrimmedCaption(request.options)), document_{.path = request.documentPath},
      view_(new PageView(this)),
      toolbar_(new PreviewToolbar(toolbarOptions(options_), view_->horBar(), this)),
      popup_(new PreviewPopupMenu(popupOptions(options_), this)),
      fileCommands_(std::make_unique<PreviewFileCommands>(*this, *toolbar_)) {
    setObjectName("PreviewWindow");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    view_->setAutoFillBackground(true);
    view_->leftSurface().setFocusPolicy(Qt::StrongFocus);

    connect(view_, &PageView::wantsDefaultFocus, this, [this] { SetDefaultFocus(); });
    connect(view_, &PageView::pointerOverPages, this, [this] { CollapseToolbar(); });
    connect(view_, &PageView::doubleClickedPage, this, &PreviewWindow::ZoomToClickedArea);
    connect(view_, &PageView::magnetPressed, this, &PreviewWindow::pressScrollMagnet);
    keyPreview_ = std::make_unique<KeyPreview>(
        *this, [this](const QKeyEvent& key) { return previewKey(key); });
    connect(view_, &PageView::rightPressedPage, this, [this](PageSurface* surface, QPoint p) {
        auto unit = [slow = options_.slowDrag](int pixels) {
            return slow ? pixels : PageView::toTwips(pixels);
        };
        const PreviewPopupMenu::ClickedPoint point{unit(p.x()), unit(p.y()), unit(surface->width()),
                                                   unit(surface->height()),
                                                   surface == &view_->leftSurface()};
        popup_->openOnPage(surface->mapToGlobal(p), point, popupView());
    });
    connectToolbar();
    connectPopup();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::connectToolbar() {
    const PreviewToolbar* t = toolbar_;
    connect(t, &PreviewToolbar::navigationPressed, this, &PreviewWindow::navigate);
    connect(t, &PreviewToolbar::greyedPressed, this, [this] {
        host::beep();
        SetDefaultFocus();
    });
    connect(t, &PreviewToolbar::onePageViewPressed, this, &PreviewWindow::showOnePage);
    connect(t, &PreviewToolbar::twoPageViewPressed, this, &PreviewWindow::showTwoPages);
    connect(t, &PreviewToolbar::printPressed, this, &PreviewWindow::printCommand);
    connect(t, &PreviewToolbar::documentInfoPressed, this, &PreviewWindow::documentInfoCommand);
    connect(t, &PreviewToolbar::savePressed, this, &PreviewWindow::saveCommand);
    connect(t, &PreviewToolbar::openPressed, this, &PreviewWindow::openCommand);
    connect(t, &PreviewToolbar::closePressed, this, &PreviewWindow::closeWindow);
    connect(t, &PreviewToolbar::zoomChanged, this, &PreviewWindow::zoomChanged);
    connect(t, &PreviewToolbar::pageNumberEntered, this, &PreviewWindow::commitPageNumber);
    connect(t, &PreviewToolbar::pageNumberLeft, this, [this] {
        if (!closing_ && isVisible())
            CommitPageEntry();
    });
    connect(t, &PreviewToolbar::pointerEntered, this, &PreviewWindow::ExpandToolbar);
    connect(t, &PreviewToolbar::rightPressed, this, [this](QPoint at) {
        SetDefaultFocus();
        openPopupBeside(at);
    });
    connect(t, &PreviewToolbar::dragged, this, &PreviewWindow::MoveToolbar);
}

void PreviewWindow::connectPopup() {
    const PreviewPopupMenu* p = popup_;
    connect(p, &PreviewPopupMenu::zoomToClickedAreaChosen, this, &PreviewWindow::ZoomToClickedArea);
    connect(p, &PreviewPopupMenu::autoHideToolbarChosen, this,
            [this] { setAutoHideToolbar(!toolbar_->autoHide()); });
    connect(p, &PreviewPopupMenu::onePageViewChosen, this, &PreviewWindow::showOnePage);
    connect(p, &PreviewPopupMenu::twoPageViewChosen, this, &PreviewWindow::showTwoPages);
    connect(p, &PreviewPopupMenu::zoomChosen, this, &PreviewWindow::selectZoom);
    connect(p, &PreviewPopupMenu::navigationChosen, this, &PreviewWindow::navigate);
    connect(p, &PreviewPopupMenu::printChosen, this, &PreviewWindow::printCommand);
    connect(p, &PreviewPopupMenu::documentInfoChosen, this, &PreviewWindow::documentInfoCommand);
    connect(p, &PreviewPopupMenu::saveChosen, this, &PreviewWindow::saveCommand);
    connect(p, &PreviewPopupMenu::openChosen, this, &PreviewWindow::openCommand);
}

PreviewPopupMenu::ViewState PreviewWindow::popupView() const {
    return {pageCount(), currentPage(), twoPageView(), zoomIndex(), toolbar_->autoHide()};
}

void PreviewWindow::openPopupBeside(QPoint globalPosition) {
    popup_->openBeside(globalPosition, popupView());
}

Twips PreviewWindow::clientWidthTwips() const {
    return PageView::toTwips(width());
}
Twips PreviewWindow::clientHeightTwips() const {
    return PageView::toTwips(height());
}
// The window's outer size as the allowances count it: client plus caption and frame.
Twips PreviewWindow::windowWidthTwips() const {
    return clientWidthTwips() + frameAllowance_;
}
Twips PreviewWindow::windowHeightTwips() const {
    return clientHeightTwips() + captionAllowance_ + frameAllowance_;
}
WindowFrame PreviewWindow::frame() const {
    return {windowWidthTwips(), windowHeightTwips(), captionAllowance_, frameAllowance_};
}

int PreviewWindow::zoomIndex() const {
    return toolbar_->zoomIndex();
}

void PreviewWindow::windowStart() {
    if (started_)
        return;
    started_ = true;
    QPalette background = view_->palette();
    background.setColor(QPalette::Window, fromColorRef(std::uint32_t(options_.backColor)));
    view_->setPalette(background);
    // The frame of a decorated window, as the platform's metrics give it in pixels.
    captionAllowance_ = Twips(std::floor(style()->pixelMetric(QStyle::PM_TitleBarHeight) * 14.4));
    frameAllowance_ = Twips(std::floor(style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 28.8));
    stored_ = PreviewSettings::load();
    RestoreWindowPlacement();
    toolbar_->setSavedLocation(stored_.toolbarLocation);
    LayoutToolbar();
    LoadDocument();
    int index = -1;
    if (options_.initialZoom == 0)
        index = savedZoomIndex(stored_.zoomIndex.toStdString());
    else if (const std::optional<int> level = zoomIndexForLevel(options_.initialZoom))
        index = *level;
    if (index >= 0)
        selectZoom(index);
    popup_->followZoom();
    laidOutSize_ = size();
    host::setMousePointer(host::MousePointer::Default);
}

int PreviewWindow::exec() {
    windowStart();
    return QDialog::exec();
}

void PreviewWindow::RestoreWindowPlacement() {
    resizeGuard_ = true;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect usable = screen ? screen->availableGeometry() : area;
    const TwipsRect place = keptInside(
        restoredPlacement(stored_.windowPosition.toStdString(), PageView::toTwips(area.width()),
                          PageView::toTwips(area.height())),
        {PageView::toTwips(usable.left() - area.left()),
         PageView::toTwips(usable.top() - area.top()), PageView::toTwips(usable.width()),
         PageView::toTwips(usable.height())});
    resize(std::max(1, px(place.width - frameAllowance_)),
           std::max(1, px(place.height - captionAllowance_ - frameAllowance_)));
    move(area.left() + px(place.left), area.top() + px(place.top));
    normalGeometry_ = geometry();
    if (stored_.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    resizeGuard_ = false;
}

void PreviewWindow::trackNormalGeometry() {
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        normalGeometry_ = QRect(pos(), size());
}

void PreviewWindow::SaveWindowSettings() {
    trackNormalGeometry();
    SavedWindowSettings s;
    s.toolbarLocation = toolbar_->location();
    s.state = isMinimized()   ? WindowState::Minimized
              : isMaximized() ? WindowState::Maximized
                              : WindowState::Normal;
    const QScreen* screen = this->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    s.position = {PageView::toTwips(normalGeometry_.x() - origin.x()),
                  PageView::toTwips(normalGeometry_.y() - origin.y()),
                  PageView::toTwips(normalGeometry_.width()) + frameAllowance_,
                  PageView::toTwips(normalGeometry_.height()) + captionAllowance_ +
                      frameAllowance_};
    s.zoomIndex = zoomIndex();
    PreviewSettings::save(s);
}

void PreviewWindow::LoadDocument() {
    ClearPages();
    document_ = readPreviewDocument(document_.path);
    const PreviewDocument& d = document_;
    view_->setDocument(d.path, d.pageWidth, d.pageHeight, d.pageCount);
    toolbar_->setPageCount(d.pageCount);
    LoadCaption();
    LayoutToolbar();
    toolbar_->showPageNumber(view_->currentPage());
    toolbar_->showPageControls(view_->twoPageView());
    // Multi-page documents need room for the page controls.
    setMinimumSize(px((d.pageCount > 1 ? 7350 : 5000) - frameAllowance_),
                   px(3500 - captionAllowance_ - frameAllowance_));
    toolbar_->placeControls();
    view_->showSurfaces(false);
    ApplyZoom(true);
    SetupScrolling(false);
    view_->showSurfaces(true);
    view_->forgetShownPages();
    DrawPages();
    UpdateNavigationButtons();
}

void PreviewWindow::LoadCaption() {
    const std::string& caption = options_.caption;
    const std::string& title = document_.title;
    if (caption.empty() && title.empty()) {
        if (options_.saveOpenButtons)
            setWindowTitle(isTemporaryFileName(document_.path)
                               ? QStringLiteral("Untitled Document")
                               : QString::fromStdString(document_.path).toLower());
        else
            setWindowTitle(QStringLiteral("Document Preview"));
    } else {
        setWindowTitle(QString::fromStdString(title.empty() ? caption : title));
    }
}

void PreviewWindow::LayoutToolbar() {
    toolbar_->layOut(frame());
}

void PreviewWindow::setAutoHideToolbar(bool on) {
    toolbar_->setAutoHide(on);
    if (on) {
        CollapseToolbar();
    } else {
        LayoutToolbar();
        SetupScrolling(false);
    }
}

void PreviewWindow::CollapseToolbar() {
    if (toolbar_->collapse(frame()))
        toolbarResized();
}

void PreviewWindow::ExpandToolbar() {
    if (toolbar_->expand(frame()))
        toolbarResized();
}

void PreviewWindow::toolbarResized() {
    if (zoomIndex() == kFitIndex) {
        ApplyZoom(false);
        SetupScrolling(false);
        DrawPages();
    } else {
        SetupScrolling(false);
    }
}

void PreviewWindow::MoveToolbar(Twips y) {
    if (!toolbar_->moveToward(y, frame()))
        return;
    SetupScrolling(false);
    // From the top the pages move down by the toolbar's height: the same part stays in view.
    if (toolbar_->location() == ToolbarLocation::Top)
        view_->setVerValue(view_->verValue() + PageView::toTwips(toolbar_->height()) - 10);
}

ZoomInput PreviewWindow::zoomInput() const {
    ZoomInput in;
    in.windowWidth = windowWidthTwips();
    in.windowHeight = windowHeightTwips();
    in.captionAllowance = captionAllowance_;
    in.frameAllowance = frameAllowance_;
    in.toolbarHeight = PageView::toTwips(toolbar_->height());
    in.pageWidth = document_.pageWidth;
    in.pageHeight = document_.pageHeight;
    in.twoPageView = view_->twoPageView();
    in.zoomIndex = zoomIndex();
    return in;
}

ScrollInput PreviewWindow::scrollInput() const {
    ScrollInput in;
    const Twips toolbarTop = PageView::toTwips(toolbar_->y());
    const Twips toolbarHeight = PageView::toTwips(toolbar_->height());
    const ToolbarLocation location = toolbar_->location();
    in.clientWidth = clientWidthTwips();
    in.toolbarHeight = toolbarHeight;
    in.toolbarAtTop = location == ToolbarLocation::Top;
    const UsableArea area =
        usableArea(location, ToolbarPlace{-10, toolbarTop, 0, toolbarHeight}, clientHeightTwips());
    in.usableTop = area.top;
    in.usableHeight = area.height;
    in.surface = view_->surfaceSize();
    in.twoPageView = view_->twoPageView();
    in.verBarWidth = PageView::toTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    in.horBarHeight = in.verBarWidth;
    return in;
}

void PreviewWindow::ApplyZoom(bool force) {
    view_->applyZoom(zoomInput(), force);
}

void PreviewWindow::SetupScrolling(bool horCenterOption) {
    view_->setGeometry(0, 0, width(), height());
    view_->lower();
    view_->setupScrolling(scrollInput(), horCenterOption);
    toolbar_->raise();
    // The edge lines follow the horizontal bar.
    toolbar_->update();
}

void PreviewWindow::ClearPages() {
    view_->clearPages();
}

void PreviewWindow::DrawPages() {
    host::doEvents();
    host::HourglassPointer hourglass;
    const std::vector<DrawError> errors = view_->drawPages();
    if (!errors.empty())
        host::messageBox(this, {kUnknownErrorTitle,
                                kUnknownErrorText + QString::number(errors.front().number),
                                host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

void PreviewWindow::zoomChanged() {
    SetDefaultFocus();
    const QString text = toolbar_->zoomText();
    if (text == appliedZoomText_)
        return;
    popup_->zoomChanged(zoomIndex());
    host::HourglassPointer hourglass;
    view_->forgetShownPages();
    view_->showSurfaces(false);
    appliedZoomText_ = text;
    ClearPages();
    ApplyZoom(false);
    SetupScrolling(false);
    if (!zoomingToClick_)
        view_->showSurfaces(true);
    DrawPages();
    UpdateNavigationButtons();
}

void PreviewWindow::selectZoom(int index) {
    toolbar_->selectZoom(index);
}

void PreviewWindow::ZoomToClickedArea(int clickX, int clickY, int sw, int sh, bool leftPage) {
    if (zoomIndex() == kFullSizeIndex) {
        selectZoom(kFitIndex);
        return;
    }
    zoomingToClick_ = true;
    selectZoom(kFullSizeIndex);
    const ClickedAreaValues values = clickedAreaValues(view_->scrollLayout(), clickX, clickY, sw,
                                                       sh, view_->twoPageView(), leftPage);
    if (values.hor)
        view_->setHorValue(*values.hor);
    if (values.ver)
        view_->setVerValue(*values.ver);
    zoomingToClick_ = false;
    view_->showSurfaces(true);
}

void PreviewWindow::AutoScrollToPage() {
    const ScrollLayout& layout = view_->scrollLayout();
    const std::int16_t pageCount = document_.pageCount;
    if (options_.autoScroll && view_->twoPageView() && layout.hor.visible && layout.hor.min != 0) {
        const int step = 4 * layout.hor.smallChange;
        const int current = view_->currentPage();
        if (current<pageCount&& double(view_->horValue()) / layout.hor.min> 0.5) {
            while (view_->horValue() + step < layout.hor.max && step > 0)
                view_->setHorValue(view_->horValue() + step);
            view_->setHorValue(layout.hor.max);
        } else if (current == pageCount) {
            auto rightLeft = [&] {
                return view_->horValue() + view_->surfaceSize().width + kPageGap;
            };
            while (rightLeft() > 1500 && step > 0) {
                if (view_->horValue() - step < layout.hor.min) {
                    view_->setHorValue(layout.hor.min);
                    break;
                }
                view_->setHorValue(view_->horValue() - step);
                if (rightLeft() <= 100)
                    break;
            }
        }
    }
    SetDefaultFocus();
}

void PreviewWindow::navigate(Navigation to) {
    view_->setCurrentPage(
        pageAfter(to, view_->currentPage(), document_.pageCount, view_->twoPageView()));
    toolbar_->showPageNumber(view_->currentPage());
    DrawPages();
    UpdateNavigationButtons();
    AutoScrollToPage();
}

void PreviewWindow::UpdateNavigationButtons() {
    const std::int16_t pageCount = document_.pageCount;
    if (pageCount <= 1)
        return;
    const std::int16_t page = view_->currentPage();
    if (view_->twoPageView() && pageCount == 2 && zoomIndex() == kFitIndex) {
        toolbar_->setPageNumberEnabled(false);
        toolbar_->setNavigationGreyed(true, true, true, true);
    } else {
        toolbar_->setPageNumberEnabled(true);
        toolbar_->setNavigationGreyed(page == 1, page == 1, page == pageCount, page == pageCount);
    }
    SetDefaultFocus();
}

void PreviewWindow::SetDefaultFocus() {
    if (toolbar_->focusPageNumber())
        return;
    if (view_->leftSurface().isVisibleTo(this) && view_->leftSurface().isEnabled())
        view_->leftSurface().setFocus();
    else if (toolbar_->isVisibleTo(this))
        toolbar_->setFocus();
}

void PreviewWindow::commitPageNumber() {
    const std::int16_t pageCount = document_.pageCount;
    bool ok = false;
    const int value = toolbar_->pageNumberText().toInt(&ok);
    if (!ok || value < 1 || value > pageCount) {
        toolbar_->showPageNumber(view_->currentPage());
        toolbar_->selectPageNumber();
        host::messageBox(this,
                         {kInvalidPageTitle,
                          QStringLiteral("You must enter a value between 1 and %1.").arg(pageCount),
                          host::MsgIcon::Exclamation, host::MsgButtons::Ok});
        return;
    }
    if (value == view_->currentPage())
        return;
    host::HourglassPointer hourglass;
    view_->setCurrentPage(std::int16_t(value));
    toolbar_->showPageNumber(view_->currentPage());
    DrawPages();
    AutoScrollToPage();
    UpdateNavigationButtons();
}

void PreviewWindow::CommitPageEntry() {
    if (toolbar_->pageNumberShown() &&
        toolbar_->pageNumberText() != QString::number(view_->currentPage()))
        commitPageNumber();
}

void PreviewWindow::showTwoPages() {
    CommitPageEntry();
    SetDefaultFocus();
    view_->setTwoPageView(true);
    toolbar_->showOnePageButton(true);
    host::HourglassPointer hourglass;
    if (zoomIndex() == kFitIndex) {
        view_->showSurfaces(false);
        ApplyZoom(false);
    }
    view_->forgetShownPages();
    view_->rightSurface().clear();
    // From the pair's top-left corner, as the one-page view shows its page: centred on the gap,
    // a pair wider than the window would show neither page whole.
    SetupScrolling(false);
    view_->scrollToStart();
    view_->showSurfaces(true);
    DrawPages();
    UpdateNavigationButtons();
    toolbar_->showTwoPageButton(false);
    SetDefaultFocus();
}

void PreviewWindow::showOnePage() {
    CommitPageEntry();
    SetDefaultFocus();
    host::HourglassPointer hourglass;
    view_->setTwoPageView(false);
    view_->rightSurface().hide();
    view_->forgetShownPages();
    if (zoomIndex() == kFitIndex || view_->currentPage() == document_.pageCount) {
        ApplyZoom(false);
        SetupScrolling(false);
        DrawPages();
    } else {
        // The left surface already shows the page in use.
        SetupScrolling(false);
    }
    UpdateNavigationButtons();
    toolbar_->showTwoPageButton(true);
    toolbar_->showOnePageButton(false);
    SetDefaultFocus();
}

void PreviewWindow::printCommand() {
    CommitPageEntry();
    toolbar_->showPressed(CommandButton::Print);
    const QString device = host::printer().deviceName();
    const std::int16_t left = view_->leftShown();
    const std::int16_t right =
        view_->twoPageView() && view_->rightShown() > 0 ? view_->rightShown() : left;
    const std::optional<print::PrintChoice> choice =
        print::askPrintChoice({document_.pageCount, print::CurrentPages{left, right}});
    update();
    toolbar_->repaint();
    if (!choice)
        return;
    const struct DefaultPointerAtEnd {
        ~DefaultPointerAtEnd() { host::setMousePointer(host::MousePointer::Default); }
    } atEnd;
    host::setMousePointer(host::MousePointer::Hourglass);
    // Another printer's metrics give other pages: draw them again.
    if (host::printer().deviceName() != device) {
        view_->forgetShownPages();
        DrawPages();
    }
    try {
        const float width = document_.pageWidth, height = document_.pageHeight;
        host::SelectPrinterPaper(width, height);
        host::printer().setOrientation(width > height ? host::Orientation::Landscape
                                                      : host::Orientation::Portrait);
        print::PrintWindow& job = print::PrintWindow::instance();
        job.ensurePolished();
        job.adjustSize();
        const QRect frame = frameGeometry();
        const QPoint place(frame.left() + frame.width() / 2 - job.width() / 2,
                           frame.top() + frame.height() / 2 - job.height() / 2);
        print::startPrintJob(document_.path, choice->fromPage, choice->toPage, choice->collate,
                             choice->copies, place);
    } catch (const com::Error&) {
        // The job reports nothing of a printer that fails it; the preview goes on.
    }
}

void PreviewWindow::documentInfoCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    toolbar_->showPressed(CommandButton::DocumentInfo);
    host::setMousePointer(host::MousePointer::Hourglass);
    // The press and the pointer are seen before the dialog is built.
    host::doEvents();
    DocumentInfoRequest request;
    request.PrevDocTitle = QString::fromStdString(document_.title);
    request.PrevDocAuthor = QString::fromStdString(document_.author);
    request.PrevDocComment = QString::fromStdString(document_.comment);
    request.PrevRealDocPath = document_.path;
    request.PrevDocPath = isTemporaryFileName(document_.path)
                              ? QString::fromLatin1(kNotSavedPath)
                              : QString::fromStdString(document_.path);
    request.PrevChangeInfoOption = options_.canChangeDocInfo;
    request.PrevSaveOpenOption = options_.saveOpenButtons;
    showDocumentInfo(request, this);
    rereadInformation(document_);
    LoadCaption();
}

void PreviewWindow::openCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    toolbar_->showPressed(CommandButton::Open);
    const std::optional<std::string> chosen = fileCommands_->open(document_.path);
    if (!chosen)
        return;
    document_.path = *chosen;
    LoadDocument();
    host::setMousePointer(host::MousePointer::Default);
}

void PreviewWindow::saveCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    toolbar_->showPressed(CommandButton::Save);
    const PreviewFileCommands::SaveResult saved = fileCommands_->save(document_.path);
    using Outcome = PreviewFileCommands::SaveResult::Outcome;
    if (saved.outcome == Outcome::DocumentGone) {
        closeWindow();
        return;
    }
    if (saved.outcome != Outcome::Saved)
        return;
    // The window goes on with the copy, on the page in view.
    document_.path = saved.copyPath;
    const std::int16_t page = view_->currentPage();
    view_->setDocument(document_.path, document_.pageWidth, document_.pageHeight,
                       document_.pageCount);
    view_->setCurrentPage(page);
    LoadCaption();
    host::setMousePointer(host::MousePointer::Default);
    // The saved copy is the place for a title, an author and a comment.
    if (options_.canChangeDocInfo)
        documentInfoCommand();
}

bool PreviewWindow::previewKey(const QKeyEvent& key) {
    const std::optional<KeyBinding> binding = findKey(key.key(), key.modifiers());
    if (!binding)
        return false;
    host::doEvents();
    runKey(*binding);
    host::doEvents();
    return true;
}

void PreviewWindow::runKey(const KeyBinding& binding) {
    switch (binding.command) {
    case KeyCommand::StepUp:
        return stepBar(Qt::Vertical, false, true);
    case KeyCommand::StepDown:
        return stepBar(Qt::Vertical, false, false);
    case KeyCommand::StepLeft:
        return stepBar(Qt::Horizontal, false, true);
    case KeyCommand::StepRight:
        return stepBar(Qt::Horizontal, false, false);
    case KeyCommand::ScreenUp:
        return stepBar(Qt::Vertical, true, true);
    case KeyCommand::ScreenDown:
        return stepBar(Qt::Vertical, true, false);
    case KeyCommand::PageStart:
        if (!view_->scrollToStart())
            host::beep();
        return;
    case KeyCommand::PageEnd:
        return pressScrollMagnet();
    case KeyCommand::FirstPage:
        return pageKey(Navigation::First);
    case KeyCommand::PreviousPage:
        return pageKey(Navigation::Previous);
    case KeyCommand::NextPage:
        return pageKey(Navigation::Next);
    case KeyCommand::LastPage:
        return pageKey(Navigation::Last);
    case KeyCommand::Zoom:
        return selectZoom(binding.zoomIndex);
    case KeyCommand::Print:
        return printCommand();
    case KeyCommand::DocumentInfo:
        return documentInfoCommand();
    case KeyCommand::Save:
        return saveCommand();
    case KeyCommand::Open:
        return openCommand();
    case KeyCommand::Close:
        return closeWindow();
    }
}

// towardMax: toward the start of the page; a bar at that end beeps.
void PreviewWindow::stepBar(Qt::Orientation bar, bool large, bool towardMax) {
    const ScrollBarLayout& l =
        bar == Qt::Horizontal ? view_->scrollLayout().hor : view_->scrollLayout().ver;
    const int change = std::max(1, large ? l.largeChange : l.smallChange);
    if (!view_->stepBar(bar, towardMax ? change : -change))
        host::beep();
}

void PreviewWindow::pageKey(Navigation to) {
    const bool atStart = view_->currentPage() <= 1;
    const bool atEnd = view_->currentPage() >= document_.pageCount;
    const bool backward = to == Navigation::First || to == Navigation::Previous;
    if (backward ? atStart : atEnd) {
        host::beep();
        return;
    }
    navigate(to);
}

void PreviewWindow::pressScrollMagnet() {
    SetDefaultFocus();
    if (!view_->scrollToEnd())
        host::beep();
}

void PreviewWindow::closeWindow() {
    host::HourglassPointer hourglass;
    reject();
}

void PreviewWindow::done(int result) {
    if (!closing_) {
        closing_ = true;
        SaveWindowSettings();
    }
    QDialog::done(result);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    trackNormalGeometry();
    // Showing the window delivers the size it was laid out for: nothing to redo.
    if (started_ && size() != laidOutSize_)
        resizeReaction();
}

void PreviewWindow::resizeReaction() {
    if (resizeGuard_ || isMinimized())
        return;
    laidOutSize_ = size();
    // A maximised window gets its toolbar and bars back below, placed for the new size.
    if (isMaximized()) {
        toolbar_->hide();
        view_->hideBars();
    }
    view_->showSurfaces(false);
    LayoutToolbar();
    const SurfaceSize before = view_->surfaceSize();
    if (zoomIndex() == kFitIndex)
        ApplyZoom(false);
    SetupScrolling(false);
    view_->showSurfaces(true);
    const SurfaceSize after = view_->surfaceSize();
    if (after.width != before.width && after.height != before.height)
        DrawPages();
    SetDefaultFocus();
}

void PreviewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        openPopupBeside(event->globalPosition().toPoint());
    QDialog::mousePressEvent(event);
}

void PreviewWindow::mouseMoveEvent(QMouseEvent* event) {
    CollapseToolbar();
    QDialog::mouseMoveEvent(event);
}

} // namespace docuvel::preview
