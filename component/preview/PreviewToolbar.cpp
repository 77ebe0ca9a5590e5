#include "component/preview/PreviewToolbar_p.h"

#include "component/preview/PageView_p.h"
#include "component/preview/ToolbarButton_p.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <deque>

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

PreviewToolbar::PreviewToolbar(const Options& options, const QWidget& horizontalBar,
                               QWidget* window)
    : QWidget(window), options_(options), horizontalBar_(horizontalBar),
      requestedLocation_(options.location), autoHide_(options.autoHide) {
    setObjectName("pctToolbar");
    setProperty("tag", QStringLiteral("toolbox"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);

    lblZoom_ = new QLabel(QStringLiteral("Zoom"), this);
    lblZoom_->setObjectName("lblZoom");
    cmbZoomLevel_ = new QComboBox(this);
    cmbZoomLevel_->setObjectName("cmbZoomLevel");
    QStringList zoomTexts;
    for (std::string_view text : kZoomTexts)
        zoomTexts.append(QString::fromLatin1(text.data(), qsizetype(text.size())));
    cmbZoomLevel_->addItems(zoomTexts);
    // No zoom until the window starts and chooses one.
    cmbZoomLevel_->setCurrentIndex(-1);
    connect(cmbZoomLevel_, &QComboBox::currentIndexChanged, this, &PreviewToolbar::zoomChanged);

    auto command = [this](ButtonPicture picture, const char* tip, const char* name, bool shown,
                          void (PreviewToolbar::*pressed)()) {
        auto* button = new ToolbarButton(picture, false, tip, this);
        button->setObjectName(name);
        button->setVisible(shown);
        connect(button, &ToolbarButton::pressed, this, pressed);
        return button;
    };
    btnPrint_ = command(ButtonPicture::Print, "Print", "btnPrint", options.printButton,
                        &PreviewToolbar::printPressed);
    btnDocInfo_ = command(ButtonPicture::DocInfo, "Document Information", "btnDocInfo",
                          options.docInfoButton, &PreviewToolbar::documentInfoPressed);
    btnSave_ = command(ButtonPicture::Save, "Save Document", "btnSave", options.saveOpenButtons,
                       &PreviewToolbar::savePressed);
    btnOpen_ = command(ButtonPicture::Open, "Open Document", "btnOpen", options.saveOpenButtons,
                       &PreviewToolbar::openPressed);
    btnClose_ =
        command(ButtonPicture::Close, "Close", "btnClose", true, &PreviewToolbar::closePressed);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

PreviewToolbar::~PreviewToolbar() = default;

void PreviewToolbar::ensurePageControls() {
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
        pageButtons_[i] = new ToolbarButton(pictures[i].first, false, tips[i], this);
        pageButtons_[i]->setObjectName("btn" + name);
        pageButtonsDis_[i] = new ToolbarButton(pictures[i].first, true, tips[i], this);
        pageButtonsDis_[i]->setObjectName("btn" + name + "Dis");
        const auto to = Navigation(i);
        connect(pageButtons_[i], &ToolbarButton::pressed, this,
                [this, to] { emit navigationPressed(to); });
        connect(pageButtonsDis_[i], &ToolbarButton::pressed, this, &PreviewToolbar::greyedPressed);
        hidden(pageButtons_[i]);
        hidden(pageButtonsDis_[i]);
    }
    txtPageNumber_ = new PageNumberBox(QStringLiteral("1"), this);
    txtPageNumber_->setObjectName("txtPageNumber");
    txtPageNumber_->setAlignment(Qt::AlignCenter);
    hidden(txtPageNumber_);
    btnOnePage_ = new ToolbarButton(ButtonPicture::OnePage, false, "One Page View", this);
    btnOnePage_->setObjectName("btnOnePage");
    btnTwoPage_ = new ToolbarButton(ButtonPicture::TwoPage, false, "Two Page View", this);
    btnTwoPage_->setObjectName("btnTwoPage");
    connect(btnOnePage_, &ToolbarButton::pressed, this, &PreviewToolbar::onePageViewPressed);
    connect(btnTwoPage_, &ToolbarButton::pressed, this, &PreviewToolbar::twoPageViewPressed);
    hidden(btnOnePage_);
    hidden(btnTwoPage_);
    for (QWidget* w : made)
        w->installEventFilter(this);
    // The box comes before the zoom list when Tab moves the focus, as it stands.
    QWidget::setTabOrder(txtPageNumber_, cmbZoomLevel_);
}

void PreviewToolbar::setStrip(const WindowFrame& frame) {
    const ToolbarPlace place = toolbarPlace(location_, collapsed_, frame.width, frame.height,
                                            frame.captionAllowance, frame.frameAllowance);
    setGeometry(px(place.left), px(place.top), px(place.width), px(place.height));
}

void PreviewToolbar::layOut(const WindowFrame& frame) {
    if (requestedLocation_ == 1 || requestedLocation_ == 2)
        location_ = ToolbarLocation(requestedLocation_);
    else
        location_ = savedLocation_.value_or(ToolbarLocation::Bottom);
    collapsed_ = autoHide_;
    setStrip(frame);
    placeControls();
    show();
    raise();
    update();
}

bool PreviewToolbar::collapse(const WindowFrame& frame) {
    if (!autoHide_ || collapsed_)
        return false;
    collapsed_ = true;
    setStrip(frame);
    return true;
}

bool PreviewToolbar::expand(const WindowFrame& frame) {
    if (!autoHide_ || !collapsed_)
        return false;
    collapsed_ = false;
    setStrip(frame);
    raise();
    return true;
}

bool PreviewToolbar::moveToward(Twips y, const WindowFrame& frame) {
    const Twips height = PageView::toTwips(this->height());
    if (y <= height && location_ == ToolbarLocation::Bottom)
        location_ = ToolbarLocation::Top;
    else if (y >= frame.height - height * 3 / 2 && location_ == ToolbarLocation::Top)
        location_ = ToolbarLocation::Bottom;
    else
        return false;
    requestedLocation_ = std::int16_t(location_);
    collapsed_ = false;
    setStrip(frame);
    placeControls();
    return true;
}

const PreviewToolbar::Metrics& PreviewToolbar::metrics() const {
    const std::pair<int, int> lookup{pageCount_, cmbZoomLevel_->count()};
    if (metrics_ && metricsFor_ == lookup)
        return *metrics_;
    metricsFor_ = lookup;
    // Fonts compare as they are requested, without building their key texts; a deque keeps the
    // entries where the toolbars point at them.
    struct Measured {
        QFont font, labelFont;
        std::pair<int, int> lookup;
        Metrics metrics;
    };
    static std::deque<Measured> measured;
    const QFont font = this->font();
    const QFont labelFont = lblZoom_->font();
    for (const Measured& entry : measured)
        if (entry.lookup == lookup && entry.font == font && entry.labelFont == labelFont)
            return *(metrics_ = &entry.metrics);
    const QFontMetrics fontMetrics(font);
    Metrics m;
    m.pageText = fontMetrics.horizontalAdvance(QStringLiteral("Page"));
    m.ofText = fontMetrics.horizontalAdvance(QStringLiteral("of %1").arg(pageCount_));
    m.oneOfOneText = fontMetrics.horizontalAdvance(QStringLiteral("Page 1 of 1"));
    m.textHeight = fontMetrics.height();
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

void PreviewToolbar::placeControls() {
    // A collapsed toolbar clips its controls away.
    const Twips strip =
        location_ == ToolbarLocation::Top ? kToolbarHeightTop : kToolbarHeightBottom;
    const Twips centre = location_ == ToolbarLocation::Top ? (strip + 10) / 2 : strip / 2;
    const QWidget* frame = window();
    Twips x = kToolbarMargin;
    auto place = [&](QWidget* w, Twips width, Twips controlHeight) {
        if (!w->isVisibleTo(frame) && isVisibleTo(frame))
            return;
        w->setGeometry(px(x), px(centre - controlHeight / 2), px(width), px(controlHeight));
        x += width + kControlGap;
    };
    const Metrics& m = metrics();
    const Twips editHeight = PageView::toTwips(m.editHeight);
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
        x += PageView::toTwips(m.pageText + 4) + kLabelGap;
        place(txtPageNumber_, 600, editHeight);
        x += kLabelGap + PageView::toTwips(m.ofText + 4);
        button(pageButtons_[2], pageButtonsDis_[2]);
        button(pageButtons_[3], pageButtonsDis_[3]);
        x += 2 * kControlGap;
    }
    place(lblZoom_, PageView::toTwips(m.zoomLabel), editHeight);
    place(cmbZoomLevel_, PageView::toTwips(m.comboWidth), PageView::toTwips(m.comboHeight));
    if (severalPages) {
        x += 2 * kControlGap;
        btnOnePage_->setGeometry(px(x), px(centre - kButtonSide / 2), px(kButtonSide),
                                 px(kButtonSide));
        btnTwoPage_->setGeometry(btnOnePage_->geometry());
    }
    const Twips inner = PageView::toTwips(width());
    // The command buttons stand right-aligned, 315 apart.
    Twips left = inner - 80 - kButtonSide;
    auto command = [&](ToolbarButton* button) {
        button->setGeometry(px(left), px(centre - kButtonSide / 2), px(kButtonSide),
                            px(kButtonSide));
    };
    command(btnClose_);
    if (options_.printButton) {
        left -= kCommandButtonStep;
        command(btnPrint_);
    }
    if (options_.docInfoButton) {
        left -= kCommandButtonStep;
        command(btnDocInfo_);
    }
    if (options_.saveOpenButtons) {
        left -= kCommandButtonStep;
        command(btnOpen_);
        // The save button overlaps the open button's left edge by 15.
        left -= kButtonSide - 15;
        command(btnSave_);
    }
}

std::vector<PreviewToolbar::Text> PreviewToolbar::texts() const {
    const Metrics& m = metrics();
    const int height = m.textHeight;
    auto text = [&](const QString& s, int width, int left, int top) {
        return Text{s, QRect(left, top, width, height)};
    };
    if (pageCount_ > 1) {
        const QRect box = txtPageNumber_->geometry();
        const int top = box.top() + box.height() - height - px(kLabelLift);
        return {
            text(QStringLiteral("Page"), m.pageText, box.left() - px(kLabelGap) - m.pageText, top),
            text(QStringLiteral("of %1").arg(pageCount_), m.ofText,
                 box.left() + box.width() + px(kLabelGap), top)};
    }
    const QRect list = cmbZoomLevel_->geometry();
    return {text(QStringLiteral("Page 1 of 1"), m.oneOfOneText,
                 list.left() + list.width() + px(kSinglePageGap),
                 list.top() + list.height() - px(kSinglePageLift) - height)};
}

QColor PreviewToolbar::edgeColor() const {
    const bool black = location_ == ToolbarLocation::Top || !horizontalBar_.isVisibleTo(window());
    return black ? QColor(Qt::black) : palette().color(QPalette::Window);
}

void PreviewToolbar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(edgeColor());
    const int right = width();
    painter.drawLine(px(1), px(1), right, px(1));
    const int bottom = px(PageView::toTwips(height()) - 10);
    painter.drawLine(px(1), bottom, right, bottom);
    painter.setPen(kLabelColor);
    painter.setFont(font());
    // A control that repaints (the page number, a button turning grey) leaves the labels alone.
    const QRegion& dirty = event->region();
    for (const Text& t : texts())
        if (dirty.intersects(t.place))
            painter.drawText(t.place, Qt::AlignLeft | Qt::AlignTop, t.text);
}

void PreviewToolbar::setPageCount(std::int16_t count) {
    pageCount_ = count;
    if (count > 1)
        ensurePageControls();
}

void PreviewToolbar::showPageControls(bool twoPageView) {
    if (!txtPageNumber_)
        return;
    const bool severalPages = pageCount_ > 1;
    txtPageNumber_->setVisible(severalPages);
    for (std::size_t i = 0; i < pageButtons_.size(); ++i) {
        pageButtons_[i]->setVisible(severalPages);
        pageButtonsDis_[i]->setVisible(false);
    }
    btnOnePage_->setVisible(severalPages && twoPageView);
    btnTwoPage_->setVisible(severalPages && !twoPageView);
}

void PreviewToolbar::showOnePageButton(bool shown) {
    ensurePageControls();
    btnOnePage_->setVisible(shown);
}

void PreviewToolbar::showTwoPageButton(bool shown) {
    ensurePageControls();
    btnTwoPage_->setVisible(shown);
}

void PreviewToolbar::setNavigationGreyed(bool first, bool previous, bool next, bool last) {
    const std::array<bool, 4> greyed = {first, previous, next, last};
    for (std::size_t i = 0; i < greyed.size(); ++i) {
        if (greyed[i])
            showInPlaceOf(*pageButtonsDis_[i], *pageButtons_[i]);
        else
            showInPlaceOf(*pageButtons_[i], *pageButtonsDis_[i]);
    }
}

void PreviewToolbar::showPageNumber(std::int16_t page) {
    const QString number = QString::number(page);
    if (txtPageNumber_ && txtPageNumber_->text() != number)
        txtPageNumber_->setText(number);
}

QString PreviewToolbar::pageNumberText() const {
    return txtPageNumber_ ? txtPageNumber_->text() : QString();
}

bool PreviewToolbar::pageNumberShown() const {
    return txtPageNumber_ && txtPageNumber_->isVisibleTo(window());
}

void PreviewToolbar::setPageNumberEnabled(bool on) {
    txtPageNumber_->setEnabled(on);
}

void PreviewToolbar::selectPageNumber() {
    txtPageNumber_->selectAll();
}

bool PreviewToolbar::focusPageNumber() {
    if (!pageNumberShown() || !txtPageNumber_->isEnabled())
        return false;
    txtPageNumber_->setFocus();
    if (txtPageNumber_->selectedText() != txtPageNumber_->text())
        txtPageNumber_->selectAll();
    return true;
}

int PreviewToolbar::zoomIndex() const {
    return cmbZoomLevel_->currentIndex();
}

QString PreviewToolbar::zoomText() const {
    return cmbZoomLevel_->currentText();
}

void PreviewToolbar::selectZoom(int index) {
    cmbZoomLevel_->setCurrentIndex(index);
}

void PreviewToolbar::showPressed(CommandButton button) {
    switch (button) {
    case CommandButton::Print:
        btnPrint_->pressEffect();
        break;
    case CommandButton::DocumentInfo:
        btnDocInfo_->pressEffect();
        break;
    case CommandButton::Save:
        btnSave_->pressEffect();
        break;
    case CommandButton::Open:
        btnOpen_->pressEffect();
        break;
    }
}

void PreviewToolbar::enterEvent(QEnterEvent* event) {
    emit pointerEntered();
    QWidget::enterEvent(event);
}

void PreviewToolbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightPressed(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        setCursor(Qt::SizeVerCursor);
    }
    QWidget::mousePressEvent(event);
}

// While the button is held, the toolbar goes to the edge the pointer nears outside it; the drop
// is the last such place. The window still sees the move, as it sees every move over the toolbar.
void PreviewToolbar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const QPoint inWindow = mapTo(window(), event->position().toPoint());
        if (!geometry().contains(inWindow))
            emit dragged(PageView::toTwips(inWindow.y()));
    }
    QWidget::mouseMoveEvent(event);
}

void PreviewToolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_)
        emit dragged(PageView::toTwips(mapTo(window(), event->position().toPoint()).y()));
    dragging_ = false;
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}

void PreviewToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        metrics_ = nullptr;
    QWidget::changeEvent(event);
}

bool PreviewToolbar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
        metrics_ = nullptr;
        break;
    case QEvent::Enter:
        emit pointerEntered();
        break;
    case QEvent::KeyPress:
        if (watched == txtPageNumber_)
            return pageNumberKey(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (watched == txtPageNumber_)
            QTimer::singleShot(0, txtPageNumber_, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (watched == txtPageNumber_)
            emit pageNumberLeft();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The box takes digits and Backspace; Return commits it, Tab and Escape go on to the window.
bool PreviewToolbar::pageNumberKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        emit pageNumberEntered();
        return true;
    }
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape)
        return false;
    const QString text = key.text();
    const bool digit = text.size() == 1 && text.front().isDigit() && text.front().unicode() < 128;
    return !(digit || key.key() == Qt::Key_Backspace);
}

} // namespace docuvel::preview
