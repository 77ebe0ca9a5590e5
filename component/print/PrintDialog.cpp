#include "component/print/PrintDialog.h"

#include "component/print/PrintDialogControls.h"
#include "component/render/HolderPicture.h"
#include "platform/host/PrinterSetup.h"
#include "platform/printer/Printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <limits>
#include <utility>

namespace docuvel::print {

QStringList printerListEntries(const QStringList& installed) {
    QStringList entries;
    for (const QString& name : installed)
        if (name != QLatin1String(kHiddenPrinterName))
            entries << name;
    return entries;
}

std::int32_t wholeNumber(const QString& text) {
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - u'0'));
    return std::int32_t(negative ? -value : value);
}

namespace {

PrintDialog* gDialog = nullptr;

// Makes the installed printer `name` the application's current one. A printer that cannot be
// selected (one that vanished, or one in the middle of a document) leaves the current one.
void makeCurrent(const QString& name) {
    try {
        host::printer().select(name);
    } catch (const std::exception&) {
    }
}

QString pageCountText(std::int16_t pages) {
    return QString::number(pages);
}

} // namespace

PrintDialog::PrintDialog() {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Print Document"));
    buildControls();
    layOutControls();
    load();
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::buildControls() {
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    // Made in tab order.
    Label3 = named(new QLabel(QStringLiteral("Print To:")), "Label3");
    cmbPrinterList = named(new QComboBox, "cmbPrinterList");
    btnSetup = named(new QPushButton(QStringLiteral("&Setup...")), "btnSetup");

    Frame2 = named(new QGroupBox(QStringLiteral("Pages to Print")), "Frame2");
    rdoAllPages = named(new QRadioButton(QStringLiteral("&All Pages")), "rdoAllPages");
    rdoCurrentPage = named(new QRadioButton(QStringLiteral("Current &Page")), "rdoCurrentPage");
    rdoFrom = named(new QRadioButton(QStringLiteral("&From:")), "rdoFrom");
    auto* from = named(new DigitField(QStringLiteral("1")), "txtFrom");
    Label2 = named(new QLabel(QStringLiteral("to:")), "Label2");
    auto* to = named(new DigitField(QStringLiteral("1")), "txtTo");
    txtFrom = from;
    txtTo = to;

    Frame1 = named(new QGroupBox(QStringLiteral("Copies")), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("Number of Copies:")), "Label1");
    auto* copies = named(new DigitField(QStringLiteral("1")), "txtNumCopies");
    txtNumCopies = copies;
    VScroll1 = named(new UpwardScrollBar, "VScroll1");
    chkCollate = named(new QCheckBox(QStringLiteral("Collate")), "chkCollate");
    pctCollate = named(new CollatePicture(CollatePicture::Order::Collated), "pctCollate");
    pctNoCollate = named(new CollatePicture(CollatePicture::Order::Uncollated), "pctNoCollate");

    btnOK = named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");

    rdoAllPages->setChecked(true);
    VScroll1->setRange(kMinCopies, kMaxCopies);
    VScroll1->setValue(1);
    pctCollate->hide();
    btnOK->setDefault(true);

    connect(cmbPrinterList, &QComboBox::currentIndexChanged, this, &PrintDialog::printerChosen);
    connect(btnSetup, &QPushButton::clicked, this, &PrintDialog::setupClicked);
    connect(rdoFrom, &QRadioButton::toggled, this, &PrintDialog::fromChosen);
    from->onAccepted = to->onAccepted = [this] {
        rangeKeyAccepted();
    };
    from->onLeave = [this] {
        leaveFrom();
    };
    to->onLeave = [this] {
        leaveTo();
    };
    copies->onLeave = [this] {
        leaveCopies();
    };
    connect(txtNumCopies, &QLineEdit::textChanged, this, &PrintDialog::copiesEdited);
    connect(VScroll1, &QScrollBar::valueChanged, this, &PrintDialog::scrollMoved);
    connect(chkCollate, &QCheckBox::toggled, this, &PrintDialog::collateToggled);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &PrintDialog::reject);
}

void PrintDialog::layOutControls() {
    // Page numbers and copy counts have five digits at most; the fields are sized to match.
    const int digitsWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10;
    for (QLineEdit* field : {txtFrom, txtTo, txtNumCopies})
        field->setFixedWidth(digitsWidth);
    VScroll1->setFixedHeight(txtNumCopies->sizeHint().height());

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(Label3);
    printerRow->addWidget(cmbPrinterList, 1);
    printerRow->addWidget(btnSetup);
    cmbPrinterList->setMinimumContentsLength(24);
    cmbPrinterList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rdoFrom);
    rangeRow->addWidget(txtFrom);
    rangeRow->addWidget(Label2);
    rangeRow->addWidget(txtTo);
    rangeRow->addStretch(1);
    auto* pages = new QVBoxLayout(Frame2);
    pages->addWidget(rdoAllPages);
    pages->addWidget(rdoCurrentPage);
    pages->addLayout(rangeRow);
    pages->addStretch(1);

    // The scroll bar sits against the field, as one control.
    auto* copiesField = new QHBoxLayout;
    copiesField->setSpacing(0);
    copiesField->addWidget(txtNumCopies);
    copiesField->addWidget(VScroll1);
    auto* copiesGrid = new QGridLayout(Frame1);
    copiesGrid->addWidget(Label1, 0, 0);
    copiesGrid->addLayout(copiesField, 0, 1, Qt::AlignLeft);
    // The two pictures share one place; only the one matching the check box shows.
    copiesGrid->addWidget(pctCollate, 1, 0, Qt::AlignCenter);
    copiesGrid->addWidget(pctNoCollate, 1, 0, Qt::AlignCenter);
    copiesGrid->addWidget(chkCollate, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    copiesGrid->setRowStretch(2, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(Frame2, 1);
    groups->addWidget(Frame1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintDialog::load() {
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2,
             area.y() + area.height() / 2 - height() / 2);
    }
    const QString current = host::printer().deviceName();
    for (const QString& name : printerListEntries(host::installedPrinters())) {
        cmbPrinterList->addItem(name);
        if (name == current) {
            cmbPrinterList->setCurrentIndex(cmbPrinterList->count() - 1);
            printerAtLoad_ = name;
        }
    }
    // A current printer that is not listed is not shown as chosen.
    if (printerAtLoad_.isEmpty())
        cmbPrinterList->setCurrentIndex(-1);
}

void PrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (dialogActivated_)
        return;
    dialogActivated_ = true;
    for (QLineEdit* field : {txtNumCopies, txtTo, txtFrom})
        field->selectAll();
    txtFrom->setFocus();
}

void PrintDialog::printerChosen(int index) {
    if (!dialogActivated_ || index < 0)
        return;
    makeCurrent(cmbPrinterList->itemText(index));
    // The hidden server form is made again for the new printer.
    unloadObjectServer();
}

void PrintDialog::setupClicked() {
    try {
        host::printerSetup(this);
    } catch (const std::exception&) {
    }
    // The set-up dialog may have chosen another printer; the list shows the current one.
    const QString now = host::printer().deviceName();
    if (now != cmbPrinterList->currentText()) {
        const QSignalBlocker quiet(cmbPrinterList);
        cmbPrinterList->setCurrentIndex(
            cmbPrinterList->findText(now, Qt::MatchExactly | Qt::MatchCaseSensitive));
        unloadObjectServer();
    }
}

void PrintDialog::rangeKeyAccepted() {
    // Typing a page number chooses the range, and the focus stays where the user types.
    typingRange_ = true;
    rdoFrom->setChecked(true);
    typingRange_ = false;
}

void PrintDialog::fromChosen(bool checked) {
    if (checked && !typingRange_)
        txtFrom->setFocus();
}

void PrintDialog::leaveFrom() {
    const std::int32_t v = wholeNumber(txtFrom->text());
    if (v < 1) {
        txtFrom->setText(QStringLiteral("1"));
    } else if (v > MaxPages) {
        txtFrom->setText(pageCountText(MaxPages));
        txtTo->setText(pageCountText(MaxPages));
        txtTo->selectAll();
    }
    txtFrom->selectAll();
}

void PrintDialog::leaveTo() {
    const std::int32_t v = wholeNumber(txtTo->text());
    if (v < wholeNumber(txtFrom->text()))
        txtTo->setText(txtFrom->text());
    else if (v > MaxPages)
        txtTo->setText(pageCountText(MaxPages));
    txtTo->selectAll();
}

void PrintDialog::copiesEdited(const QString& text) {
    if (copiesSync_)
        return;
    const std::int32_t v = wholeNumber(text);
    if (v >= kMinCopies && v <= kMaxCopies) {
        copiesSync_ = true;
        VScroll1->setValue(v);
        copiesSync_ = false;
    }
}

void PrintDialog::leaveCopies() {
    const std::int32_t v = wholeNumber(txtNumCopies->text());
    if (v > kMaxCopies)
        txtNumCopies->setText(QString::number(kMaxCopies));
    else if (v < kMinCopies)
        txtNumCopies->setText(QString::number(kMinCopies));
    txtNumCopies->selectAll();
}

void PrintDialog::scrollMoved(int value) {
    if (copiesSync_)
        return;
    copiesSync_ = true;
    txtNumCopies->setText(QString::number(value));
    txtNumCopies->selectAll();
    copiesSync_ = false;
}

void PrintDialog::collateToggled(bool checked) {
    pctCollate->setVisible(checked);
    pctNoCollate->setVisible(!checked);
}

void PrintDialog::reject() {
    if (!printerAtLoad_.isEmpty() && host::printer().deviceName() != printerAtLoad_) {
        makeCurrent(printerAtLoad_);
        unloadObjectServer();
    }
    UserCanceled = true;
    QDialog::reject();
}

PrintDialog& printDialog() {
    if (!gDialog)
        gDialog = new PrintDialog;
    return *gDialog;
}

void unloadPrintDialog() {
    delete std::exchange(gDialog, nullptr);
}

bool printDialogLoaded() {
    return gDialog != nullptr;
}

} // namespace docuvel::print
