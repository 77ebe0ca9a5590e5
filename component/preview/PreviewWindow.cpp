#include "component/preview/PreviewWindow.h"

#include "component/document/DocumentFile.h"
#include "component/document/TemporaryDocument.h"
#include "component/preview/FileCommandRules.h"
#include "component/preview/ToolbarButton.h"
#include "component/print/DocumentInfoDialog.h"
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
#include "platform/text/cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <system_error>

namespace docuvel::preview {

namespace {

constexpr Twips kButtonSide = 330;
constexpr Twips kToolbarMargin = 120;
constexpr Twips kControlGap = 60;
constexpr Twips kCommandButtonStep = 315;
// The painted labels: "Page" and "of N" stand this far from the page-number box, their bottoms
// this far above its bottom edge; "Page 1 of 1" stands to the right of the zoom list.
constexpr Twips kLabelGap = 50;
constexpr Twips kLabelLift = 25;
constexpr Twips kSinglePageGap = 150;
constexpr Twips kSinglePageLift = 75;
const QColor kLabelColor(0, 0, 128);

const QString kInvalidPageTitle = QStringLiteral("Invalid Page Number!");
const QString kAlreadyOpenTitle = QStringLiteral("Already Open!");
const QString kAlreadyOpenText = QStringLiteral("This document is currently open!");
const QString kInvalidFormatTitle = QStringLiteral("Invalid File Format!");
const QString kInvalidFormatText =
    QStringLiteral("The document you chose to open is not a compatible document!");
const QString kMissingTitle = QStringLiteral("Document Missing or Damaged!");
const QString kMissingText =
    QStringLiteral("The document which you are currently previewing has been deleted or "
                   "damaged!\r\rThis window will be forced to close!");
const QString kCannotReplaceTitle = QStringLiteral("Cannot Replace File!");
const QString kInUseText =
    QStringLiteral("The file you wish to replace is in use by the preview window!");
const QString kCannotDeleteText =
    QStringLiteral("The file you chose to replace cannot be deleted. It may be read-only or "
                   "locked by another file!");
const QString kCannotSaveTitle = QStringLiteral("Cannot Save Document!");
const QString kCannotSaveText =
    QStringLiteral("The document could not be copied to the file you chose. The folder may be "
                   "read-only or the disk full!");
const QString kUnknownErrorTitle = QStringLiteral("Unknown Error!");
const QString kUnknownErrorText = QStringLiteral(
    "There has been an unknown error attempting to draw the page image. An insufficient amount "
    "of memory or resources is suspected!\r\rError Code: ");

QString trimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed();
}

QColor fromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int px(Twips t) {
    return PageView::toPixels(t);
}

// The page-number box, with a plain square border of its own: the style's rounded frame and focus
// glow cost more to paint than the number, on every page flip.
class PageNumberBox final : public QLineEdit {
public:
    PageNumberBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
        setFrame(false);
        setTextMargins(1, 1, 1, 1);
        // Covers its rectangle: a new page number repaints the box alone, not the toolbar under it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter background(this);
            background.fillRect(rect(), palette().brush(QPalette::Base));
        }
        QLineEdit::paintEvent(event);
        // The edge, one pixel wide, as four strips: a plain fill costs less than a stroked
        // rectangle.
        QPainter p(this);
        const QColor edge = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Dark);
        const int w = width(), h = height();
        p.fillRect(0, 0, w, 1, edge);
        p.fillRect(0, h - 1, w, 1, edge);
        p.fillRect(0, 1, 1, h - 2, edge);
        p.fillRect(w - 1, 1, 1, h - 2, edge);
    }
};

} // namespace

// Every key meant for a control of the window comes here first, as the window's own key handler
// must see the cursor keys before a text box or the zoom list takes them.
class PreviewWindow::KeyPreview : public QObject {
public:
    explicit KeyPreview(PreviewWindow& window) : window_(window) { qApp->installEventFilter(this); }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == &window_ &&
               window_.previewKey(*static_cast<QKeyEvent*>(event));
    }

private:
    PreviewWindow& window_;
};

PreviewWindow::PreviewWindow(QWidget* parent)
    : QDialog(parent), view_(new PageView(this)), toolbar_(new QWidget(this)) {
    setObjectName("PreviewWindow");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    view_->setAutoFillBackground(true);
    view_->leftSurface().setFocusPolicy(Qt::StrongFocus);
    toolbar_->setObjectName("pctToolbar");
    toolbar_->setProperty("tag", QStringLiteral("toolbox"));
    toolbar_->setAutoFillBackground(true);
    toolbar_->setBackgroundRole(QPalette::Window);
    toolbar_->setMouseTracking(true);
    toolbar_->installEventFilter(this);
    buildToolbar();

    connect(view_, &PageView::wantsDefaultFocus, this, [this] { SetDefaultFocus(); });
    connect(view_, &PageView::pointerOverPages, this, [this] { CollapseToolbar(); });
    connect(view_, &PageView::doubleClickedPage, this, &PreviewWindow::ZoomToClickedArea);
    connect(view_, &PageView::magnetPressed, this, &PreviewWindow::pressScrollMagnet);
    keyPreview_ = std::make_unique<KeyPreview>(*this);
    connect(view_, &PageView::rightPressedPage, this, [this](PageSurface* surface, QPoint p) {
        const bool slow = slowDrag_ != 0;
        auto unit = [slow](int pixels) {
            return slow ? pixels : PageView::toTwips(pixels);
        };
        popupPoint_ = {unit(p.x()), unit(p.y()), unit(surface->width()), unit(surface->height()),
                       surface == &view_->leftSurface()};
        openPopup(surface->mapToGlobal(p), true);
    });
}

QMenu& PreviewWindow::popupMenu() {
    if (!mnuPop_)
        buildPopup();
    return *mnuPop_;
}

void PreviewWindow::buildPopup() {
    mnuPop_ = new QMenu(this);
    mnuPop_->setObjectName("mnuPop");
    auto entry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    if (zoomToHereText_.isEmpty())
        zoomToHereText_ = QStringLiteral("Zoom To Clicked Area");
    mnuPopZoomToHere_ = entry(mnuPop_, "mnuPopZoomToHere", zoomToHereText_);
    connect(mnuPopZoomToHere_, &QAction::triggered, this, &PreviewWindow::zoomToPopupPoint);
    mnuPopDash1_ = separator(mnuPop_, "mnuPopDash1");
    mnuPopToolbar_ = entry(mnuPop_, "mnuPopToolbar", QStringLiteral("Auto Hide Toolbar"));
    mnuPopToolbar_->setCheckable(true);
    connect(mnuPopToolbar_, &QAction::triggered, this, [this] { setAutoHideToolbar(!autoHide_); });
    separator(mnuPop_, "mnuPopDash2");

    mnuPopZoom_ = mnuPop_->addMenu(QStringLiteral("Zoom"));
    mnuPopZoom_->setObjectName("mnuPopZoomMenu");
    mnuPopZoom_->menuAction()->setObjectName("mnuPopZoom");
    mnuPopZoomTwoPageView_ =
        entry(mnuPopZoom_, "mnuPopZoomTwoPageView", QStringLiteral("Two Page View"));
    connect(mnuPopZoomTwoPageView_, &QAction::triggered, this, &PreviewWindow::showTwoPages);
    mnuPopZoomOnePageView_ =
        entry(mnuPopZoom_, "mnuPopZoomOnePageView", QStringLiteral("One Page View"));
    connect(mnuPopZoomOnePageView_, &QAction::triggered, this, &PreviewWindow::showOnePage);
    mnuPopZoomDash1_ = separator(mnuPopZoom_, "mnuPopZoomDash1");
    for (std::size_t i = 0; i < kZoomTexts.size(); ++i) {
        const std::string_view text = kZoomTexts[i];
        const QString caption = int(i) == kFitIndex
                                    ? QStringLiteral("Fit in Window")
                                    : QString::fromLatin1(text.data(), qsizetype(text.size()));
        const QString name = int(i) == kFitIndex ? QStringLiteral("mnuPopZoomFit")
                                                 : QStringLiteral("mnuPopZoom%1").arg(20 + 10 * i);
        mnuPopZooms_[i] = entry(mnuPopZoom_, name.toLatin1().constData(), caption);
        mnuPopZooms_[i]->setCheckable(true);
        connect(mnuPopZooms_[i], &QAction::triggered, this, [this, i] { selectZoom(int(i)); });
    }

    mnuPopDash3_ = separator(mnuPop_, "mnuPopDash3");
    const std::array<std::pair<const char*, const char*>, 4> pages = {{
        {"mnuPopFirstPage", "First Page"},
        {"mnuPopPreviousPage", "Previous Page"},
        {"mnuPopNextPage", "Next Page"},
        {"mnuPopLastPage", "Last Page"},
    }};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        mnuPopPages_[i] = entry(mnuPop_, pages[i].first, QString::fromLatin1(pages[i].second));
        const auto to = Navigation(i);
        connect(mnuPopPages_[i], &QAction::triggered, this, [this, to] { navigate(to); });
    }
    mnuPopDash4_ = separator(mnuPop_, "mnuPopDash4");
    mnuPopPrint_ = entry(mnuPop_, "mnuPopPrint", QStringLiteral("Print..."));
    connect(mnuPopPrint_, &QAction::triggered, this, &PreviewWindow::printCommand);
    mnuPopDash5_ = separator(mnuPop_, "mnuPopDash5");
    mnuPopShowDocInfo_ = entry(mnuPop_, "mnuPopShowDocInfo", QStringLiteral("Document Info..."));
    connect(mnuPopShowDocInfo_, &QAction::triggered, this, &PreviewWindow::documentInfoCommand);
    mnuPopSaveOpenDoc_ = mnuPop_->addMenu(QStringLiteral("Save/Open Document..."));
    mnuPopSaveOpenDoc_->setObjectName("mnuPopSaveOpenDocMenu");
    mnuPopSaveOpenDoc_->menuAction()->setObjectName("mnuPopSaveOpenDoc");
    connect(entry(mnuPopSaveOpenDoc_, "mnuPopSaveDoc", QStringLiteral("Save Document...")),
            &QAction::triggered, this, &PreviewWindow::saveCommand);
    connect(entry(mnuPopSaveOpenDoc_, "mnuPopOpenDoc", QStringLiteral("Open Document...")),
            &QAction::triggered, this, &PreviewWindow::openCommand);
    // The menu hides "Zoom To Clicked Area" for a press beside the pages only while it is open.
    connect(mnuPop_, &QMenu::aboutToHide, this, [this] {
        mnuPopZoomToHere_->setVisible(true);
        mnuPopDash1_->setVisible(true);
    });
    if (started_)
        applyPopupOptions();
}

void PreviewWindow::applyPopupOptions() {
    mnuPopDash4_->setVisible(prevPrintButt_);
    mnuPopPrint_->setVisible(prevPrintButt_);
    mnuPopShowDocInfo_->setVisible(prevDocInfoButt_);
    mnuPopSaveOpenDoc_->menuAction()->setVisible(prevSaveOpenButt_);
    // The separator stands above the document entries when any of them is offered.
    const QList<QAction*> entries = mnuPop_->actions();
    mnuPopDash5_->setVisible(std::any_of(entries.begin() + entries.indexOf(mnuPopDash5_) + 1,
                                         entries.end(),
                                         [](const QAction* a) { return a->isVisible(); }));
}

void PreviewWindow::preparePopup() {
    const bool severalPages = pageCount_ > 1;
    mnuPopZoomTwoPageView_->setVisible(severalPages && !view_->twoPageView());
    mnuPopZoomOnePageView_->setVisible(severalPages && view_->twoPageView());
    mnuPopZoomDash1_->setVisible(severalPages);
    mnuPopDash3_->setVisible(severalPages);
    const std::int16_t page = view_->currentPage();
    for (std::size_t i = 0; i < mnuPopPages_.size(); ++i) {
        mnuPopPages_[i]->setVisible(severalPages);
        mnuPopPages_[i]->setEnabled(i < 2 ? page != 1 : page != pageCount_);
    }
    for (std::size_t i = 0; i < mnuPopZooms_.size(); ++i)
        mnuPopZooms_[i]->setChecked(int(i) == zoomIndex());
    mnuPopToolbar_->setChecked(autoHide_);
}

void PreviewWindow::openPopup(QPoint globalPosition, bool onPage) {
    popupMenu();
    preparePopup();
    mnuPopZoomToHere_->setVisible(onPage);
    mnuPopDash1_->setVisible(onPage);
    mnuPop_->popup(globalPosition);
}

void PreviewWindow::zoomToPopupPoint() {
    const PopupPoint& p = popupPoint_;
    ZoomToClickedArea(p.x, p.y, p.surfaceWidth, p.surfaceHeight, p.leftPage);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolbar() {
    lblZoom_ = new QLabel(QStringLiteral("Zoom"), toolbar_);
    lblZoom_->setObjectName("lblZoom");
    cmbZoomLevel_ = new QComboBox(toolbar_);
    cmbZoomLevel_->setObjectName("cmbZoomLevel");
    connect(cmbZoomLevel_, &QComboBox::currentIndexChanged, this, [this] { zoomChanged(); });
    btnPrint_ = new ToolbarButton(ButtonPicture::Print, false, "Print", toolbar_);
    btnPrint_->setObjectName("btnPrint");
    btnPrint_->hide();
    connect(btnPrint_, &ToolbarButton::pressed, this, &PreviewWindow::printCommand);
    btnDocInfo_ =
        new ToolbarButton(ButtonPicture::DocInfo, false, "Document Information", toolbar_);
    btnDocInfo_->setObjectName("btnDocInfo");
    btnDocInfo_->hide();
    connect(btnDocInfo_, &ToolbarButton::pressed, this, &PreviewWindow::documentInfoCommand);
    btnSave_ = new ToolbarButton(ButtonPicture::Save, false, "Save Document", toolbar_);
    btnSave_->setObjectName("btnSave");
    btnSave_->hide();
    connect(btnSave_, &ToolbarButton::pressed, this, &PreviewWindow::saveCommand);
    btnOpen_ = new ToolbarButton(ButtonPicture::Open, false, "Open Document", toolbar_);
    btnOpen_->setObjectName("btnOpen");
    btnOpen_->hide();
    connect(btnOpen_, &ToolbarButton::pressed, this, &PreviewWindow::openCommand);
    btnClose_ = new ToolbarButton(ButtonPicture::Close, false, "Close", toolbar_);
    btnClose_->setObjectName("btnClose");
    connect(btnClose_, &ToolbarButton::pressed, this, &PreviewWindow::closeWindow);
    for (QWidget* w : toolbar_->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void PreviewWindow::ensurePageControls() {
    if (txtPageNumber_)
        return;
    std::vector<QWidget*> made;
    const auto hidden = [&made](QWidget* w) {
        w->hide();
        made.push_back(w);
    };
    const std::array<std::pair<ButtonPicture, const char*>, 4> pictures = {{
        {ButtonPicture::First, "FirstPage"},
        {ButtonPicture::Previous, "PreviousPage"},
        {ButtonPicture::Next, "NextPage"},
        {ButtonPicture::Last, "LastPage"},
    }};
    const std::array<const char*, 4> tips = {"First Page", "Previous Page", "Next Page",
                                             "Last Page"};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QString name = QString::fromLatin1(pictures[i].second);
        pageButtons_[i] = new ToolbarButton(pictures[i].first, false, tips[i], toolbar_);
        pageButtons_[i]->setObjectName("btn" + name);
        pageButtonsDis_[i] = new ToolbarButton(pictures[i].first, true, tips[i], toolbar_);
        pageButtonsDis_[i]->setObjectName("btn" + name + "Dis");
        const auto to = Navigation(i);
        connect(pageButtons_[i], &ToolbarButton::pressed, this, [this, to] { navigate(to); });
        connect(pageButtonsDis_[i], &ToolbarButton::pressed, this, [this] {
            host::beep();
            SetDefaultFocus();
        });
        hidden(pageButtons_[i]);
        hidden(pageButtonsDis_[i]);
    }
    txtPageNumber_ = new PageNumberBox(QString::number(view_->currentPage()), toolbar_);
    txtPageNumber_->setObjectName("txtPageNumber");
    txtPageNumber_->setAlignment(Qt::AlignCenter);
    hidden(txtPageNumber_);
    btnOnePage_ = new ToolbarButton(ButtonPicture::OnePage, false, "One Page View", toolbar_);
    btnOnePage_->setObjectName("btnOnePage");
    btnTwoPage_ = new ToolbarButton(ButtonPicture::TwoPage, false, "Two Page View", toolbar_);
    btnTwoPage_->setObjectName("btnTwoPage");
    connect(btnOnePage_, &ToolbarButton::pressed, this, &PreviewWindow::showOnePage);
    connect(btnTwoPage_, &ToolbarButton::pressed, this, &PreviewWindow::showTwoPages);
    hidden(btnOnePage_);
    hidden(btnTwoPage_);
    for (QWidget* w : made)
        w->installEventFilter(this);
    // The box comes before the zoom list when Tab moves the focus, as it stands.
    QWidget::setTabOrder(txtPageNumber_, cmbZoomLevel_);
}

// ----- properties
// ----------------------------------------------------------------------------------

void PreviewWindow::let_DocFilePath(const std::string& path) {
    docFilePath_ = path;
}
void PreviewWindow::let_PrevWindowCapt(const std::string& caption) {
    prevWindowCapt_ = trimmed(caption).toStdString();
}
void PreviewWindow::let_PrevWindowBackColor(std::uint32_t color) {
    prevWindowBackColor_ = color;
}
void PreviewWindow::let_SlowDrag(std::int16_t value) {
    slowDrag_ = value;
}
void PreviewWindow::let_PrevToolbarHidden(std::int16_t value) {
    prevToolbarHidden_ = value;
}
void PreviewWindow::let_PrevToolbarLoc(std::int16_t value) {
    prevToolbarLoc_ = value;
}
void PreviewWindow::let_PrevAutoScr(bool value) {
    prevAutoScr_ = value;
}
void PreviewWindow::let_PrevCanChangeOpt(bool value) {
    prevCanChangeOpt_ = value;
}
void PreviewWindow::let_PrevSaveOpenButt(bool value) {
    prevSaveOpenButt_ = value;
}
void PreviewWindow::let_PrevDocInfoButt(bool value) {
    prevDocInfoButt_ = value;
}
void PreviewWindow::let_PrevPrintButt(bool value) {
    prevPrintButt_ = value;
}
void PreviewWindow::let_PrevInitialZoomLevel(float value) {
    prevInitialZoomLevel_ = value;
}

// ----- sizes
// -----------------------------------------------------------------------------------------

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

int PreviewWindow::zoomIndex() const {
    return cmbZoomLevel_->currentIndex();
}

// ----- window start
// ----------------------------------------------------------------------------------

void PreviewWindow::windowStart() {
    if (started_)
        return;
    started_ = true;
    QPalette background = view_->palette();
    background.setColor(QPalette::Window, fromColorRef(prevWindowBackColor_));
    view_->setPalette(background);
    // The frame of a decorated window, as the platform's metrics give it in pixels.
    captionAllowance_ = Twips(std::floor(style()->pixelMetric(QStyle::PM_TitleBarHeight) * 14.4));
    frameAllowance_ = Twips(std::floor(style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 28.8));
    stored_ = PreviewSettings::load();
    RestoreWindowPlacement();
    {
        const QSignalBlocker block(cmbZoomLevel_);
        QStringList texts;
        for (std::string_view text : kZoomTexts)
            texts.append(QString::fromLatin1(text.data(), qsizetype(text.size())));
        cmbZoomLevel_->addItems(texts);
        cmbZoomLevel_->setCurrentIndex(-1);
    }
    btnPrint_->setVisible(prevPrintButt_);
    btnDocInfo_->setVisible(prevDocInfoButt_);
    btnSave_->setVisible(prevSaveOpenButt_);
    btnOpen_->setVisible(prevSaveOpenButt_);
    if (mnuPop_)
        applyPopupOptions();
    savedToolbarLocation_ = stored_.toolbarLocation;
    autoHide_ = prevToolbarHidden_ != 0;
    toolbarCollapsed_ = autoHide_;
    LayoutToolbar();
    LoadDocument();
    int index = -1;
    if (prevInitialZoomLevel_ == 0)
        index = savedZoomIndex(stored_.zoomIndex.toStdString());
    else if (const std::optional<int> level = zoomIndexForLevel(prevInitialZoomLevel_))
        index = *level;
    if (index >= 0)
        cmbZoomLevel_->setCurrentIndex(index);
    zoomCaptionFollows_ = true;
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
    s.toolbarLocation = toolbarLocation_;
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

// ----- document
// --------------------------------------------------------------------------------------

void PreviewWindow::LoadDocument() {
    ClearPages();
    docTitle_.clear();
    docAuthor_.clear();
    docComment_.clear();
    // A vanished or damaged file leaves a one-page default: the renderer then says what is wrong.
    pageCount_ = 1;
    pageWidth_ = 8.5f;
    pageHeight_ = 11.0f;
    try {
        DocumentReader reader(docFilePath_);
        const DocumentHeader& header = reader.header();
        pageCount_ = std::max<std::int16_t>(1, header.pageCount);
        if (header.pageWidth > 0 && header.pageHeight > 0) {
            pageWidth_ = header.pageWidth;
            pageHeight_ = header.pageHeight;
        }
        const DocumentInformation info = documentInformation(header);
        docTitle_ = cp1252::toUtf8(info.title);
        docAuthor_ = cp1252::toUtf8(info.author);
        docComment_ = cp1252::toUtf8(info.comment);
    } catch (const std::exception&) {
    }
    view_->setDocument(docFilePath_, pageWidth_, pageHeight_, pageCount_);
    const bool severalPages = pageCount_ > 1;
    if (severalPages)
        ensurePageControls();
    LoadCaption();
    LayoutToolbar();
    showPageNumber();
    if (txtPageNumber_) {
        txtPageNumber_->setVisible(severalPages);
        for (std::size_t i = 0; i < pageButtons_.size(); ++i) {
            pageButtons_[i]->setVisible(severalPages);
            pageButtonsDis_[i]->setVisible(false);
        }
        btnOnePage_->setVisible(severalPages && view_->twoPageView());
        btnTwoPage_->setVisible(severalPages && !view_->twoPageView());
    }
    // Multi-page documents need room for the page controls.
    setMinimumSize(px((severalPages ? 7350 : 5000) - frameAllowance_),
                   px(3500 - captionAllowance_ - frameAllowance_));
    placeToolbarControls();
    view_->showSurfaces(false);
    ApplyZoom(true);
    SetupScrolling(false);
    view_->showSurfaces(true);
    view_->forgetShownPages();
    DrawPages();
    UpdateNavigationButtons();
}

void PreviewWindow::LoadCaption() {
    QString caption;
    if (prevWindowCapt_.empty() && docTitle_.empty()) {
        if (prevSaveOpenButt_) {
            const QString path = QString::fromStdString(docFilePath_).toLower();
            caption =
                isTemporaryFileName(docFilePath_) ? QStringLiteral("Untitled Document") : path;
        } else {
            caption = QStringLiteral("Document Preview");
        }
    } else if (prevWindowCapt_.empty() || !docTitle_.empty()) {
        caption = QString::fromStdString(docTitle_);
    } else {
        caption = QString::fromStdString(prevWindowCapt_);
    }
    setWindowTitle(caption);
}

// ----- toolbar
// ---------------------------------------------------------------------------------------

void PreviewWindow::LayoutToolbar() {
    if (prevToolbarLoc_ == 1 || prevToolbarLoc_ == 2)
        toolbarLocation_ = ToolbarLocation(prevToolbarLoc_);
    else
        toolbarLocation_ = savedToolbarLocation_.value_or(ToolbarLocation::Bottom);
    toolbarCollapsed_ = autoHide_;
    const ToolbarPlace place =
        toolbarPlace(toolbarLocation_, toolbarCollapsed_, windowWidthTwips(), windowHeightTwips(),
                     captionAllowance_, frameAllowance_);
    toolbar_->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
    placeToolbarControls();
    toolbar_->show();
    toolbar_->raise();
    toolbar_->update();
}

const PreviewWindow::ToolbarMetrics& PreviewWindow::toolbarMetrics() const {
    const std::pair<int, int> lookup{pageCount_, cmbZoomLevel_->count()};
    if (metrics_ && metricsFor_ == lookup)
        return *metrics_;
    metricsFor_ = lookup;
    // Fonts compare as they are requested, without building their key texts; a deque keeps the
    // entries where the windows point at them.
    struct Measured {
        QFont font, labelFont;
        std::pair<int, int> lookup;
        ToolbarMetrics metrics;
    };
    static std::deque<Measured> measured;
    const QFont font = toolbar_->font();
    const QFont labelFont = lblZoom_->font();
    for (const Measured& entry : measured)
        if (entry.lookup == lookup && entry.font == font && entry.labelFont == labelFont)
            return *(metrics_ = &entry.metrics);
    const QFontMetrics metrics(font);
    ToolbarMetrics m;
    m.pageText = metrics.horizontalAdvance(QStringLiteral("Page"));
    m.ofText = metrics.horizontalAdvance(QStringLiteral("of %1").arg(pageCount_));
    m.oneOfOneText = metrics.horizontalAdvance(QStringLiteral("Page 1 of 1"));
    m.textHeight = metrics.height();
    m.zoomLabel = lblZoom_->fontMetrics().horizontalAdvance(lblZoom_->text()) + 4;
    if (txtPageNumber_) {
        m.editHeight = txtPageNumber_->sizeHint().height();
    } else {
        // The height the page-number box will have, before there is one.
        QLineEdit probe;
        probe.setFont(font);
        m.editHeight = probe.sizeHint().height();
    }
    const QSize combo = cmbZoomLevel_->sizeHint();
    m.comboWidth = combo.width();
    m.comboHeight = combo.height();
    return *(metrics_ = &measured.emplace_back(Measured{font, labelFont, lookup, m}).metrics);
}

void PreviewWindow::placeToolbarControls() {
    // Controls stand in the expanded strip; a collapsed toolbar clips them away.
    const Twips strip =
        toolbarLocation_ == ToolbarLocation::Top ? kToolbarHeightTop : kToolbarHeightBottom;
    const Twips centre = toolbarLocation_ == ToolbarLocation::Top ? (strip + 10) / 2 : strip / 2;
    Twips x = kToolbarMargin;
    auto place = [&](QWidget* w, Twips width, Twips controlHeight) {
        if (!w->isVisibleTo(this) && w->parentWidget()->isVisibleTo(this))
            return;
        w->setGeometry(px(x), px(centre - controlHeight / 2), px(width), px(controlHeight));
        x += width + kControlGap;
    };
    const ToolbarMetrics& metrics = toolbarMetrics();
    const Twips editHeight = PageView::toTwips(metrics.editHeight);
    const bool severalPages = pageCount_ > 1;
    auto button = [&](ToolbarButton* normal, ToolbarButton* greyed) {
        if (!severalPages)
            return;
        normal->setGeometry(px(x), px(centre - kButtonSide / 2), px(kButtonSide), px(kButtonSide));
        greyed->setGeometry(normal->geometry());
        x += kButtonSide + kControlGap;
    };
    button(pageButtons_[0], pageButtonsDis_[0]);
    button(pageButtons_[1], pageButtonsDis_[1]);
    if (severalPages) {
        // Room for the painted "Page" and "of N", each kLabelGap from the box.
        x += PageView::toTwips(metrics.pageText + 4) + kLabelGap;
        place(txtPageNumber_, 600, editHeight);
        x += kLabelGap + PageView::toTwips(metrics.ofText + 4);
        button(pageButtons_[2], pageButtonsDis_[2]);
        button(pageButtons_[3], pageButtonsDis_[3]);
        x += 2 * kControlGap;
    }
    place(lblZoom_, PageView::toTwips(metrics.zoomLabel), editHeight);
    place(cmbZoomLevel_, PageView::toTwips(metrics.comboWidth),
          PageView::toTwips(metrics.comboHeight));
    if (severalPages) {
        x += 2 * kControlGap;
        btnOnePage_->setGeometry(px(x), px(centre - kButtonSide / 2), px(kButtonSide),
                                 px(kButtonSide));
        btnTwoPage_->setGeometry(btnOnePage_->geometry());
    }
    const Twips inner = PageView::toTwips(toolbar_->width());
    // The command buttons stand right-aligned, 315 apart.
    Twips left = inner - 80 - kButtonSide;
    btnClose_->setGeometry(px(left), px(centre - kButtonSide / 2), px(kButtonSide),
                           px(kButtonSide));
    auto command = [&](ToolbarButton* button) {
        button->setGeometry(px(left), px(centre - kButtonSide / 2), px(kButtonSide),
                            px(kButtonSide));
    };
    if (prevPrintButt_) {
        left -= kCommandButtonStep;
        command(btnPrint_);
    }
    if (prevDocInfoButt_) {
        left -= kCommandButtonStep;
        command(btnDocInfo_);
    }
    if (prevSaveOpenButt_) {
        left -= kCommandButtonStep;
        command(btnOpen_);
        // The save button overlaps the open button's left edge by 15.
        left -= kButtonSide - 15;
        command(btnSave_);
    }
}

std::vector<PreviewWindow::ToolbarText> PreviewWindow::toolbarTexts() const {
    const ToolbarMetrics& metrics = toolbarMetrics();
    const int height = metrics.textHeight;
    auto text = [&](const QString& s, int width, int left, int top) {
        return ToolbarText{s, QRect(left, top, width, height)};
    };
    if (pageCount_ > 1) {
        const QRect box = txtPageNumber_->geometry();
        const int top = box.top() + box.height() - height - px(kLabelLift);
        return {text(QStringLiteral("Page"), metrics.pageText,
                     box.left() - px(kLabelGap) - metrics.pageText, top),
                text(QStringLiteral("of %1").arg(pageCount_), metrics.ofText,
                     box.left() + box.width() + px(kLabelGap), top)};
    }
    const QRect list = cmbZoomLevel_->geometry();
    return {text(QStringLiteral("Page 1 of 1"), metrics.oneOfOneText,
                 list.left() + list.width() + px(kSinglePageGap),
                 list.top() + list.height() - px(kSinglePageLift) - height)};
}

QColor PreviewWindow::toolbarEdgeColor() const {
    const bool black = toolbarLocation_ == ToolbarLocation::Top ||
                       !view_->horBar().isVisibleTo(const_cast<PreviewWindow*>(this));
    return black ? QColor(Qt::black) : toolbar_->palette().color(QPalette::Window);
}

void PreviewWindow::paintToolbar(const QRegion& dirty) {
    QPainter painter(toolbar_);
    painter.setPen(toolbarEdgeColor());
    const int right = toolbar_->width();
    painter.drawLine(px(1), px(1), right, px(1));
    const int bottom = px(PageView::toTwips(toolbar_->height()) - 10);
    painter.drawLine(px(1), bottom, right, bottom);
    painter.setPen(kLabelColor);
    painter.setFont(toolbar_->font());
    // A control that repaints (the page number, a button turning grey) leaves the labels alone.
    for (const ToolbarText& t : toolbarTexts())
        if (dirty.intersects(t.place))
            painter.drawText(t.place, Qt::AlignLeft | Qt::AlignTop, t.text);
}

void PreviewWindow::setAutoHideToolbar(bool on) {
    if (!on) {
        autoHide_ = false;
        LayoutToolbar();
        SetupScrolling(false);
    } else {
        autoHide_ = true;
        CollapseToolbar();
    }
}

void PreviewWindow::CollapseToolbar() {
    if (!autoHide_ || toolbarCollapsed_)
        return;
    toolbarCollapsed_ = true;
    const ToolbarPlace place =
        toolbarPlace(toolbarLocation_, true, windowWidthTwips(), windowHeightTwips(),
                     captionAllowance_, frameAllowance_);
    toolbar_->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
    if (zoomIndex() == kFitIndex) {
        ApplyZoom(false);
        SetupScrolling(false);
        DrawPages();
    } else {
        SetupScrolling(false);
    }
}

void PreviewWindow::ExpandToolbar() {
    if (!autoHide_ || !toolbarCollapsed_)
        return;
    toolbarCollapsed_ = false;
    const ToolbarPlace place =
        toolbarPlace(toolbarLocation_, false, windowWidthTwips(), windowHeightTwips(),
                     captionAllowance_, frameAllowance_);
    toolbar_->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
    toolbar_->raise();
    if (zoomIndex() == kFitIndex) {
        ApplyZoom(false);
        SetupScrolling(false);
        DrawPages();
    } else {
        SetupScrolling(false);
    }
}

void PreviewWindow::MoveToolbar(Twips y) {
    const Twips height = PageView::toTwips(toolbar_->height());
    if (y <= height && toolbarLocation_ == ToolbarLocation::Bottom) {
        toolbarLocation_ = ToolbarLocation::Top;
        prevToolbarLoc_ = 2;
        toolbarCollapsed_ = false;
        const ToolbarPlace place =
            toolbarPlace(toolbarLocation_, false, windowWidthTwips(), windowHeightTwips(),
                         captionAllowance_, frameAllowance_);
        toolbar_->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
        placeToolbarControls();
        SetupScrolling(false);
        view_->setVerValue(view_->verValue() + PageView::toTwips(toolbar_->height()) - 10);
    } else if (y >= windowHeightTwips() - height * 3 / 2 &&
               toolbarLocation_ == ToolbarLocation::Top) {
        toolbarLocation_ = ToolbarLocation::Bottom;
        prevToolbarLoc_ = 1;
        toolbarCollapsed_ = false;
        const ToolbarPlace place =
            toolbarPlace(toolbarLocation_, false, windowWidthTwips(), windowHeightTwips(),
                         captionAllowance_, frameAllowance_);
        toolbar_->setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
        placeToolbarControls();
        SetupScrolling(false);
    }
}

// ----- zoom, scrolling, drawing
// ----------------------------------------------------------------------

ZoomInput PreviewWindow::zoomInput() const {
    ZoomInput in;
    in.windowWidth = windowWidthTwips();
    in.windowHeight = windowHeightTwips();
    in.captionAllowance = captionAllowance_;
    in.frameAllowance = frameAllowance_;
    in.toolbarHeight = PageView::toTwips(toolbar_->height());
    in.pageWidth = pageWidth_;
    in.pageHeight = pageHeight_;
    in.twoPageView = view_->twoPageView();
    in.zoomIndex = zoomIndex();
    return in;
}

ScrollInput PreviewWindow::scrollInput() const {
    ScrollInput in;
    const Twips toolbarTop = PageView::toTwips(toolbar_->y());
    const Twips toolbarHeight = PageView::toTwips(toolbar_->height());
    in.clientWidth = clientWidthTwips();
    in.toolbarHeight = toolbarHeight;
    in.toolbarAtTop = toolbarLocation_ == ToolbarLocation::Top;
    const UsableArea area = usableArea(
        toolbarLocation_, ToolbarPlace{-10, toolbarTop, 0, toolbarHeight}, clientHeightTwips());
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

void PreviewWindow::DragPage(int x, int y) {
    view_->dragPage(x, y);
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
    const QString text = cmbZoomLevel_->currentText();
    if (text == appliedZoomText_)
        return;
    if (zoomCaptionFollows_) {
        zoomToHereText_ = zoomIndex() == kFullSizeIndex
                              ? QStringLiteral("Fit in Window")
                              : QStringLiteral("Zoom 100% To Clicked Area");
        if (mnuPopZoomToHere_)
            mnuPopZoomToHere_->setText(zoomToHereText_);
    }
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
    cmbZoomLevel_->setCurrentIndex(index);
}

void PreviewWindow::ZoomToClickedArea(int clickX, int clickY, int sw, int sh, bool leftPage) {
    if (zoomIndex() == kFullSizeIndex) {
        selectZoom(kFitIndex);
        return;
    }
    zoomingToClick_ = true;
    selectZoom(kFullSizeIndex);
    const ScrollLayout& layout = view_->scrollLayout();
    const bool two = view_->twoPageView();
    if (layout.hor.visible && sw > 0) {
        const int min = layout.hor.min, max = layout.hor.max;
        // Fixed point with four decimals, as the value is computed.
        const double f = std::round(double(clickX) / sw * 10000) / 10000;
        int value;
        if (clickX < sw / 20)
            value = (!two || leftPage) ? max : int(std::floor(0.5 * min + 200));
        else if (clickX > sw - sw / 20)
            value = (two && leftPage) ? int(std::floor(0.5 * min + 200)) : min;
        else if (two && leftPage)
            value = int(std::floor((min + 200) / 2.0 * f));
        else if (two)
            value = int(std::floor((min + 200) / 2.0 * f + (min + 200) / 2.0));
        else
            value = int(std::floor(f * min + 200));
        view_->setHorValue(value);
    }
    if (layout.ver.visible && sh > 0) {
        const double g = std::round(double(clickY) / sh * 10000) / 10000;
        int value;
        if (clickY < sh / 20)
            value = layout.ver.max;
        else if (clickY > sh - sh / 20)
            value = layout.ver.min;
        else
            value = int(std::floor(g * layout.ver.min + 200));
        view_->setVerValue(value);
    }
    zoomingToClick_ = false;
    view_->showSurfaces(true);
}

void PreviewWindow::AutoScrollToPage() {
    const ScrollLayout& layout = view_->scrollLayout();
    if (prevAutoScr_ && view_->twoPageView() && layout.hor.visible && layout.hor.min != 0) {
        const int step = 4 * layout.hor.smallChange;
        const int current = view_->currentPage();
        if (current<pageCount_&& double(view_->horValue()) / layout.hor.min> 0.5) {
            while (view_->horValue() + step < layout.hor.max && step > 0)
                view_->setHorValue(view_->horValue() + step);
            view_->setHorValue(layout.hor.max);
        } else if (current == pageCount_) {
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

// ----- navigation
// ------------------------------------------------------------------------------------

void PreviewWindow::showPageNumber() {
    const QString number = QString::number(view_->currentPage());
    if (txtPageNumber_ && txtPageNumber_->text() != number)
        txtPageNumber_->setText(number);
}

void PreviewWindow::navigate(Navigation to) {
    std::int16_t page = view_->currentPage();
    switch (to) {
    case Navigation::First:
        page = 1;
        break;
    case Navigation::Previous:
        // On the last page two-page view shows the page before on the left: step back from it,
        // so that the pair changes.
        if (view_->twoPageView() && page == pageCount_ && pageCount_ > 2)
            page = std::int16_t(page - 1);
        page = page > 1 ? std::int16_t(page - 1) : page;
        break;
    case Navigation::Next:
        page = page < pageCount_ ? std::int16_t(page + 1) : page;
        break;
    case Navigation::Last:
        page = pageCount_;
        break;
    }
    view_->setCurrentPage(page);
    showPageNumber();
    DrawPages();
    UpdateNavigationButtons();
    AutoScrollToPage();
}

void PreviewWindow::setNavigationGreyed(bool first, bool previous, bool next, bool last) {
    const std::array<bool, 4> greyed = {first, previous, next, last};
    for (std::size_t i = 0; i < greyed.size(); ++i) {
        if (greyed[i])
            showInPlaceOf(*pageButtonsDis_[i], *pageButtons_[i]);
        else
            showInPlaceOf(*pageButtons_[i], *pageButtonsDis_[i]);
    }
}

void PreviewWindow::UpdateNavigationButtons() {
    if (pageCount_ <= 1)
        return;
    const std::int16_t page = view_->currentPage();
    if (view_->twoPageView() && pageCount_ == 2 && zoomIndex() == kFitIndex) {
        txtPageNumber_->setEnabled(false);
        setNavigationGreyed(true, true, true, true);
    } else {
        txtPageNumber_->setEnabled(true);
        setNavigationGreyed(page == 1, page == 1, page == pageCount_, page == pageCount_);
    }
    SetDefaultFocus();
}

void PreviewWindow::SetDefaultFocus() {
    if (txtPageNumber_ && txtPageNumber_->isVisibleTo(this) && txtPageNumber_->isEnabled()) {
        txtPageNumber_->setFocus();
        if (txtPageNumber_->selectedText() != txtPageNumber_->text())
            txtPageNumber_->selectAll();
    } else if (view_->leftSurface().isVisibleTo(this) && view_->leftSurface().isEnabled()) {
        view_->leftSurface().setFocus();
    } else if (toolbar_->isVisibleTo(this)) {
        toolbar_->setFocus();
    }
}

void PreviewWindow::commitPageNumber() {
    bool ok = false;
    const int value = txtPageNumber_->text().toInt(&ok);
    if (!ok || value < 1 || value > pageCount_) {
        showPageNumber();
        txtPageNumber_->selectAll();
        host::messageBox(
            this, {kInvalidPageTitle,
                   QStringLiteral("You must enter a value between 1 and %1.").arg(pageCount_),
                   host::MsgIcon::Exclamation, host::MsgButtons::Ok});
        return;
    }
    if (value == view_->currentPage())
        return;
    host::HourglassPointer hourglass;
    view_->setCurrentPage(std::int16_t(value));
    showPageNumber();
    DrawPages();
    AutoScrollToPage();
    UpdateNavigationButtons();
}

void PreviewWindow::CommitPageEntry() {
    if (txtPageNumber_ && txtPageNumber_->isVisibleTo(this) &&
        txtPageNumber_->text() != QString::number(view_->currentPage()))
        commitPageNumber();
}

// ----- view modes
// ------------------------------------------------------------------------------------

void PreviewWindow::showTwoPages() {
    CommitPageEntry();
    SetDefaultFocus();
    view_->setTwoPageView(true);
    ensurePageControls();
    btnOnePage_->show();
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
    btnTwoPage_->hide();
    SetDefaultFocus();
}

void PreviewWindow::showOnePage() {
    CommitPageEntry();
    SetDefaultFocus();
    host::HourglassPointer hourglass;
    view_->setTwoPageView(false);
    view_->rightSurface().hide();
    view_->forgetShownPages();
    if (zoomIndex() == kFitIndex || view_->currentPage() == pageCount_) {
        ApplyZoom(false);
        SetupScrolling(false);
        DrawPages();
    } else {
        // The left surface already shows the page in use.
        SetupScrolling(false);
    }
    UpdateNavigationButtons();
    ensurePageControls();
    btnTwoPage_->show();
    btnOnePage_->hide();
    SetDefaultFocus();
}

// ----- printing
// -------------------------------------------------------------------------------------

void PreviewWindow::printCommand() {
    CommitPageEntry();
    btnPrint_->pressEffect();
    const QString device = host::printer().deviceName();
    const std::int16_t left = view_->leftShown();
    const std::int16_t right =
        view_->twoPageView() && view_->rightShown() > 0 ? view_->rightShown() : left;
    const std::optional<print::PrintChoice> choice =
        print::askPrintChoice({pageCount_, print::CurrentPages{left, right}});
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
        host::SelectPrinterPaper(pageWidth_, pageHeight_);
        host::printer().setOrientation(pageWidth_ > pageHeight_ ? host::Orientation::Landscape
                                                                : host::Orientation::Portrait);
        print::PrintWindow& job = print::PrintWindow::instance();
        job.ensurePolished();
        job.adjustSize();
        const QRect frame = frameGeometry();
        const QPoint place(frame.left() + frame.width() / 2 - job.width() / 2,
                           frame.top() + frame.height() / 2 - job.height() / 2);
        print::startPrintJob(docFilePath_, choice->fromPage, choice->toPage, choice->collate,
                             choice->copies, place);
    } catch (const com::Error&) {
        // The job reports nothing of a printer that fails it; the preview goes on.
    }
}

// ----- document information
// ------------------------------------------------------------------------

void PreviewWindow::documentInfoCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    btnDocInfo_->pressEffect();
    host::setMousePointer(host::MousePointer::Hourglass);
    // The press and the pointer are seen before the dialog is built.
    host::doEvents();
    print::DocumentInfoRequest request;
    request.PrevDocTitle = QString::fromStdString(docTitle_);
    request.PrevDocAuthor = QString::fromStdString(docAuthor_);
    request.PrevDocComment = QString::fromStdString(docComment_);
    request.PrevRealDocPath = docFilePath_;
    request.PrevDocPath = isTemporaryFileName(docFilePath_)
                              ? QString::fromLatin1(print::kNotSavedPath)
                              : QString::fromStdString(docFilePath_);
    request.PrevChangeInfoOption = prevCanChangeOpt_;
    request.PrevSaveOpenOption = prevSaveOpenButt_;
    print::showDocumentInfo(request, this);
    try {
        const DocumentInformation info = documentInformation(DocumentReader(docFilePath_).header());
        docTitle_ = cp1252::toUtf8(info.title);
        docAuthor_ = cp1252::toUtf8(info.author);
        docComment_ = cp1252::toUtf8(info.comment);
    } catch (const std::exception&) {
        // A file gone meanwhile keeps the values the window had.
    }
    LoadCaption();
}

// ----- open and save
// -------------------------------------------------------------------------------

namespace {

// Whether two names stand for the same file: the same absolute path, or one file reached both
// ways.
bool sameFile(const QString& a, const QString& b) {
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), error);
}

bool hasDocumentSignature(const QString& path) {
    try {
        return DocumentReader(path.toStdString()).header().signature == kSignature;
    } catch (const std::exception&) {
        return false;
    }
}

// Where the dialogs start: the folder of a saved document; the user's home for a temporary one,
// whose folder is no place to keep documents.
QString dialogFolder(const std::string& docFilePath) {
    if (docFilePath.empty() || isTemporaryFileName(docFilePath))
        return QDir::homePath();
    return QFileInfo(QString::fromStdString(docFilePath)).absolutePath();
}

// What the open and save dialogs share: the filters built from the document's extension, the
// folder to start in, no read-only box, and an existing folder.
host::FileDialogRequest documentDialog(host::FileDialogKind kind, const char* title,
                                       const std::string& docFilePath) {
    host::FileDialogRequest request;
    request.kind = kind;
    request.title = QString::fromLatin1(title);
    request.filter = documentFilter(QString::fromStdString(docFilePath));
    request.initialDir = dialogFolder(docFilePath);
    request.hideReadOnly = true;
    request.pathMustExist = true;
    return request;
}

} // namespace

void PreviewWindow::exclamation(const QString& title, const QString& text) {
    host::setMousePointer(host::MousePointer::Default);
    host::messageBox(this, {title, text, host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

void PreviewWindow::openCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    btnOpen_->pressEffect();
    const QString current = QString::fromStdString(docFilePath_);
    host::FileDialogRequest request =
        documentDialog(host::FileDialogKind::Open, "Open Document", docFilePath_);
    request.fileMustExist = true;
    const std::optional<host::FileChoice> choice = host::chooseFile(this, request);
    toolbar_->repaint();
    if (!choice)
        return;
    if (sameFile(choice->path, current)) {
        exclamation(kAlreadyOpenTitle, kAlreadyOpenText);
        return;
    }
    host::setMousePointer(host::MousePointer::Hourglass);
    if (!hasDocumentSignature(choice->path)) {
        exclamation(kInvalidFormatTitle, kInvalidFormatText);
        return;
    }
    docFilePath_ = choice->path.toStdString();
    LoadDocument();
    host::setMousePointer(host::MousePointer::Default);
}

void PreviewWindow::saveCommand() {
    CommitPageEntry();
    SetDefaultFocus();
    btnSave_->pressEffect();
    const QString current = QString::fromStdString(docFilePath_);
    host::FileDialogRequest request =
        documentDialog(host::FileDialogKind::Save, "Save Document", docFilePath_);
    request.promptOverwrite = true;
    // The document in view is not offered as a file to replace.
    request.excludedPaths = {current};
    const std::optional<host::FileChoice> choice = host::chooseFile(this, request);
    toolbar_->repaint();
    if (!choice)
        return;
    if (!files::FileExists(docFilePath_)) {
        exclamation(kMissingTitle, kMissingText);
        closeWindow();
        return;
    }
    host::setMousePointer(host::MousePointer::Hourglass);
    // The extension is settled first, so that the checks below see the name that is written.
    const QString target =
        savedFileName(choice->path, choice->filterIndex, request.filter, current);
    if (target.isEmpty()) {
        host::setMousePointer(host::MousePointer::Default);
        return;
    }
    if (sameFile(target, current)) {
        exclamation(kCannotReplaceTitle, kInUseText);
        return;
    }
    const QFileInfo existing(target);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable() ||
                              !QFileInfo(existing.absolutePath()).isWritable())) {
        exclamation(kCannotReplaceTitle, kCannotDeleteText);
        return;
    }
    if (!saveCopy(target)) {
        exclamation(kCannotSaveTitle, kCannotSaveText);
        return;
    }
    // The window goes on with the copy, on the page in view.
    docFilePath_ = target.toStdString();
    const std::int16_t page = view_->currentPage();
    view_->setDocument(docFilePath_, pageWidth_, pageHeight_, pageCount_);
    view_->setCurrentPage(page);
    LoadCaption();
    host::setMousePointer(host::MousePointer::Default);
    // The saved copy is the place for a title, an author and a comment.
    if (prevCanChangeOpt_)
        documentInfoCommand();
}

// Copies the document in view to target through a new file beside it that takes target's name
// only once it is whole: a copy that fails leaves target as it was.
bool PreviewWindow::saveCopy(const QString& target) {
    QFile source(QString::fromStdString(docFilePath_));
    QSaveFile copy(target);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kBlock = 64 * 1024;
    for (QByteArray block = source.read(kBlock); !block.isEmpty(); block = source.read(kBlock))
        if (copy.write(block) != block.size())
            return false;
    return source.error() == QFileDevice::NoError && copy.commit();
}

// ----- keyboard
// -------------------------------------------------------------------------------------

bool PreviewWindow::previewKey(const QKeyEvent& key) {
    // Ctrl means the Ctrl key alone; the keypad's digits count as digits.
    const bool ctrl = (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const std::function<void()> command = keyCommand(key.key(), ctrl);
    if (!command)
        return false;
    host::doEvents();
    command();
    host::doEvents();
    return true;
}

std::function<void()> PreviewWindow::keyCommand(int key, bool ctrl) {
    using Command = std::function<void()>;
    auto step = [this](Qt::Orientation bar, bool large, bool towardMax) -> Command {
        return [this, bar, large, towardMax] {
            const ScrollBarLayout& l =
                bar == Qt::Horizontal ? view_->scrollLayout().hor : view_->scrollLayout().ver;
            const int change = std::max(1, large ? l.largeChange : l.smallChange);
            if (!view_->stepBar(bar, towardMax ? change : -change))
                host::beep();
        };
    };
    auto page = [this](Navigation to) -> Command {
        return [this, to] {
            pageKey(to);
        };
    };
    auto zoom = [this](int index) -> Command {
        return [this, index] {
            selectZoom(index);
        };
    };
    switch (key) {
    case Qt::Key_Up:
        return step(Qt::Vertical, false, true);
    case Qt::Key_Down:
        return step(Qt::Vertical, false, false);
    case Qt::Key_Left:
        return step(Qt::Horizontal, false, true);
    case Qt::Key_Right:
        return step(Qt::Horizontal, false, false);
    case Qt::Key_PageUp:
        return ctrl ? page(Navigation::Previous) : step(Qt::Vertical, true, true);
    case Qt::Key_PageDown:
        return ctrl ? page(Navigation::Next) : step(Qt::Vertical, true, false);
    case Qt::Key_Home:
        if (ctrl)
            return page(Navigation::First);
        return [this] {
            if (!view_->scrollToStart())
                host::beep();
        };
    case Qt::Key_End:
        if (ctrl)
            return page(Navigation::Last);
        return [this] {
            pressScrollMagnet();
        };
    case Qt::Key_Escape:
        return [this] {
            closeWindow();
        };
    default:
        break;
    }
    if (!ctrl)
        return {};
    // Ctrl+2 to Ctrl+9 pick 20 % to 90 %, Ctrl+1 100 %.
    if (key >= Qt::Key_2 && key <= Qt::Key_9)
        return zoom(key - Qt::Key_2);
    if (key == Qt::Key_1)
        return zoom(kFullSizeIndex);
    if (key == Qt::Key_F)
        return zoom(kFitIndex);
    if (key == Qt::Key_P)
        return [this] {
            printCommand();
        };
    if (key == Qt::Key_I)
        return [this] {
            documentInfoCommand();
        };
    if (key == Qt::Key_S)
        return [this] {
            saveCommand();
        };
    if (key == Qt::Key_O)
        return [this] {
            openCommand();
        };
    return {};
}

void PreviewWindow::pageKey(Navigation to) {
    const bool atStart = view_->currentPage() <= 1;
    const bool atEnd = view_->currentPage() >= pageCount_;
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

// ----- closing
// ---------------------------------------------------------------------------------------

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

// ----- events
// ----------------------------------------------------------------------------------------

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
    SurfaceSize before;
    if (zoomIndex() == kFitIndex) {
        before = view_->surfaceSize();
        ApplyZoom(false);
    } else {
        before = view_->surfaceSize();
    }
    SetupScrolling(false);
    view_->showSurfaces(true);
    const SurfaceSize after = view_->surfaceSize();
    if (after.width != before.width && after.height != before.height)
        DrawPages();
    SetDefaultFocus();
}

void PreviewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        openPopup(event->globalPosition().toPoint(), false);
    QDialog::mousePressEvent(event);
}

void PreviewWindow::mouseMoveEvent(QMouseEvent* event) {
    CollapseToolbar();
    QDialog::mouseMoveEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FontChange)
        metrics_ = nullptr;
    if (watched == txtPageNumber_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                commitPageNumber();
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                key->key() == Qt::Key_Escape)
                return false;
            const QString text = key->text();
            const bool digit =
                text.size() == 1 && text.front().isDigit() && text.front().unicode() < 128;
            return !(digit || key->key() == Qt::Key_Backspace);
        }
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtPageNumber_, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut && !closing_ && isVisible())
            CommitPageEntry();
    }
    if (event->type() == QEvent::Enter && toolbar_->isAncestorOf(qobject_cast<QWidget*>(watched)))
        ExpandToolbar();
    if (watched == toolbar_) {
        if (event->type() == QEvent::Paint) {
            paintToolbar(static_cast<QPaintEvent*>(event)->region());
            return true;
        }
        if (event->type() == QEvent::Enter)
            ExpandToolbar();
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            SetDefaultFocus();
            openPopup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), false);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            draggingToolbar_ = true;
            toolbar_->setCursor(Qt::SizeVerCursor);
        }
        // Dragged over the pages, the bars or the background, the toolbar goes to the edge it
        // nears; the drop is the last such place.
        const bool moved = event->type() == QEvent::MouseMove;
        const bool dropped = event->type() == QEvent::MouseButtonRelease;
        if (draggingToolbar_ && (moved || dropped)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint inWindow = toolbar_->mapTo(this, mouse->position().toPoint());
            if (dropped || !toolbar_->geometry().contains(inWindow))
                MoveToolbar(PageView::toTwips(inWindow.y()));
        }
        if (dropped) {
            draggingToolbar_ = false;
            toolbar_->unsetCursor();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace docuvel::preview
