#include "component/print/PrintWindow.h"

#include "component/document/DocumentFile.h"
#include "component/document/TemporaryDocument.h"
#include "component/render/PrinterDC.h"
#include "component/render/RenderPage.h"
#include "component/render/RendererMessages.h"
#include "platform/com/Error.h"
#include "platform/host/Dialogs.h"
#include "platform/host/Events.h"
#include "platform/host/Pointer.h"
#include "platform/printer/Printer.h"
#include "platform/text/cp1252.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace docuvel::print {
namespace {

// A bordered bar of 206 inner pixels holds exactly 20 blocks.
constexpr int kBarInnerWidth = 206;
constexpr int kBarInnerHeight = 20;
constexpr int kStopSide = 36;
// Before each page of whole sets; the window's events run meanwhile, so Stop is seen.
constexpr int kCollatedPageWaitMs = 250;

QPixmap stopPicture() {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(kStopSide - 4, kStopSide - 4) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A stop sign: a red octagon with a white rim and the word.
    const qreal s = kStopSide - 4, c = s / 2, r = s / 2 - 1;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
        octagon << QPointF(c + r * std::cos(a), c + r * std::sin(a));
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 0, 0));
    p.drawPolygon(octagon);
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(int(s / 4));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, "STOP");
    return pixmap;
}

PrintWindow* gInstance = nullptr;

bool newPageOnPrinter() {
    try {
        host::printer().newPage();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

} // namespace

// ---- the progress bar ----

ProgressBar::ProgressBar(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(kBarInnerWidth + 2, kBarInnerHeight + 2);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void ProgressBar::fillBlocks(int count) {
    filled_ = std::max(filled_, count);
    repaint();
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect inner = contentsRect();
    p.translate(inner.topLeft());
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < filled_; ++i)
        p.fillRect(QRect(QPoint(10 * i + 1, 1), QPoint(10 * i + 8, inner.height() - 2)), ink);
}

int progressBlockCount(int innerWidth, bool bordered) {
    // In tenths, so that a fraction of exactly 0.4 does not count.
    const int tenths = std::max(0, bordered ? innerWidth - 6 : innerWidth);
    return tenths / 10 + (tenths % 10 > 4 ? 1 : 0);
}

int progressBlocksFilled(int count, int percent) {
    return int(std::floor(count * percent * 0.01));
}

void drawProgress(ProgressBar& bar, int percent) {
    const int count = progressBlockCount(bar.contentsRect().width(), bar.frameWidth() > 0);
    bar.fillBlocks(progressBlocksFilled(count, percent));
}

// ---- the window ----

PrintWindow& PrintWindow::instance() {
    if (!gInstance)
        gInstance = new PrintWindow;
    return *gInstance;
}

void PrintWindow::unload() {
    delete gInstance;
    gInstance = nullptr;
}

bool PrintWindow::loaded() {
    return gInstance != nullptr;
}

PrintWindow::PrintWindow()
    : bar_(new ProgressBar(this)), stop_(new PictureButton(stopPicture(), this)) {
    setWindowTitle(kInitialCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    stop_->setObjectName("btnStopPrinting");
    stop_->setToolTip("Stop printing");
    stop_->setFixedSize(kStopSide, kStopSide);
    stop_->onClick = [this] {
        stopClicked();
    };
    bar_->setObjectName("pctProgressBar");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(14);
    row->addWidget(bar_, 0, Qt::AlignVCenter);
    row->addWidget(stop_, 0, Qt::AlignVCenter);
    row->setSizeConstraint(QLayout::SetFixedSize);

    // The hourglass over the window, the plain pointer over the button that can still be clicked.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(bar_), static_cast<QWidget*>(stop_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool PrintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        host::setMousePointer(watched == stop_ ? host::MousePointer::Default
                                               : host::MousePointer::Hourglass);
    return QDialog::eventFilter(watched, event);
}

void PrintWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The job starts once the window's own loop runs, whether or not a window manager ever
    // activates it.
    if (!jobStarted_)
        QTimer::singleShot(0, this, [this] { runJob(); });
}

void PrintWindow::reject() {
    stopRequested_ = true;
    QDialog::reject();
}

void PrintWindow::stopClicked() {
    PressButtonEffect(*stop_);
    stopRequested_ = true;
    host::doEvents();
    QDialog::reject();
}

void PrintWindow::runJob() {
    if (jobStarted_)
        return;
    jobStarted_ = true;
    host::Printer& printer = host::printer();
    // A document without a title is named after its file; the object's working file has a name
    // nobody chose.
    QString title =
        isTemporaryFileName(job.docPath)
            ? QStringLiteral("Untitled Document")
            : QString::fromStdString(std::filesystem::path(job.docPath).filename().string());
    try {
        const DocumentReader file(job.docPath);
        pageWidth_ = file.header().pageWidth;
        pageHeight_ = file.header().pageHeight;
        const QString named = QString::fromStdString(cp1252::toUtf8(file.header().title)).trimmed();
        if (!named.isEmpty())
            title = named;
    } catch (const DocumentIoError&) {
        // The first page's rendering tells the user what is wrong with the file.
    }
    printer.setDocumentTitle(title);
    host::setMousePointer(host::MousePointer::Hourglass);
    const bool printed = job.collateOption ? (runCollated(), true) : runUncollated();
    if (printed && !stopRequested_) {
        try {
            printer.endDoc();
        } catch (const com::Error& e) {
            printer.killDoc();
            handOverFailure_ = e.info();
        }
    }
    if (isVisible())
        done(QDialog::Accepted);
    host::setMousePointer(host::MousePointer::Default);
}

host::Orientation PrintWindow::pageOrientation() const {
    return pageWidth_ > pageHeight_ ? host::Orientation::Landscape : host::Orientation::Portrait;
}

void PrintWindow::runCollated() {
    host::Printer& printer = host::printer();
    // The job makes the copies itself; a count an earlier job left on the printer would
    // multiply them.
    try {
        printer.setCopies(1);
    } catch (const com::Error&) {
    }
    const int total = (job.endPage - job.startPage + 1) * job.printCopies;
    for (int copy = 1; copy <= job.printCopies; ++copy) {
        for (int page = job.startPage; page <= job.endPage; ++page) {
            printer.setOrientation(pageOrientation());
            if (stopRequested_) {
                printer.killDoc();
                break;
            }
            waitLettingEventsRun();
            if (stopRequested_) {
                printer.killDoc();
                break;
            }
            if (!printStep(std::int16_t(page), total, page == job.endPage))
                break;
        }
        if (stopRequested_)
            break;
        if (copy != job.printCopies && !newPageOnPrinter()) {
            printer.killDoc();
            stopRequested_ = true;
            break;
        }
    }
}

bool PrintWindow::printStep(std::int16_t page, int total, bool lastOfRange) {
    host::Printer& printer = host::printer();
    if (!printPage(page)) {
        printer.killDoc();
        stopRequested_ = true;
        return false;
    }
    pagePrinted(total);
    if (stopRequested_) {
        printer.killDoc();
        return false;
    }
    if (!lastOfRange && !newPageOnPrinter()) {
        printer.killDoc();
        stopRequested_ = true;
        return false;
    }
    return true;
}

bool PrintWindow::runUncollated() {
    host::Printer& printer = host::printer();
    bool refused = false;
    try {
        printer.setCopies(job.printCopies);
    } catch (const com::Error&) {
        refused = true;
    }
    if (refused && job.printCopies > 1 && !askToPrintOneCopy()) {
        done(QDialog::Rejected);
        return false;
    }
    // Copies made by the printer come page by page.
    printer.setCollate(false);
    const int total = job.endPage - job.startPage + 1;
    for (int page = job.startPage; page <= job.endPage; ++page) {
        printer.setOrientation(pageOrientation());
        if (!printStep(std::int16_t(page), total, page == job.endPage))
            break;
        host::doEvents();
    }
    return true;
}

bool PrintWindow::askToPrintOneCopy() {
    host::setMousePointer(host::MousePointer::Default);
    const bool yes =
        host::messageBox(this, {kCopiesRefusedTitle, kCopiesRefusedText, host::MsgIcon::Question,
                                host::MsgButtons::YesNo}) == host::MsgAnswer::Yes;
    if (yes)
        host::setMousePointer(host::MousePointer::Hourglass);
    return yes;
}

void PrintWindow::waitLettingEventsRun() {
    QEventLoop wait;
    QTimer::singleShot(kCollatedPageWaitMs, &wait, &QEventLoop::quit);
    wait.exec();
}

bool PrintWindow::printPage(std::int16_t page) {
    const unsigned long shown = rendererMessagesShown();
    try {
        host::printer().printEmptyText();
        PrinterDC dc;
        RenderPage(dc.dc(), job.docPath, page);
    } catch (const com::Error&) {
        return false;
    }
    // A page the renderer gave up on (file gone or damaged) must not reach the printer half drawn.
    return rendererMessagesShown() == shown;
}

void PrintWindow::pagePrinted(int total) {
    ++pagesDone_;
    const int percent = int(std::floor(float(pagesDone_) / float(total) * 100.0f));
    drawProgress(*bar_, percent);
    if (onPagePrinted)
        onPagePrinted(pagesDone_);
}

} // namespace docuvel::print
