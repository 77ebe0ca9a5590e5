/*
 * Builds the results side of the service load window once, in the constructor, and afterwards only
 * changes texts, fonts, colours, enabled states and visibility. Two methods switch its state:
 * showCalculation fills the Standard and Optional columns, the existing-service checks and the
 * warnings from describeResults; showOnHold blanks every figure and lists the wrong entries
 * instead. onHold_ records which of the two ran last. Each row of the problems list has the index
 * of the vector given to showOnHold, so a row chosen there comes back through problemChosen as an
 * index into that vector.
 */
#include "program/windows/service/ResultsPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace ampleton {

namespace {

// kGood colours the method marks and a verdict that fits; kBad colours a verdict that does not.
const QColor kGood(0x1b, 0x5e, 0x20);
const QColor kBad(0x9c, 0x00, 0x06);

// One caption per Figure, in enum order: caption f sits in grid row f + 2, so this list must keep
// the order and count of Figure (FigureCount, six) and of the texts array in showCalculation.
constexpr const char* kFigureCaptions[] = {
    "Net computed load", "Amperes at 240 V",    "Service rating",
    "Copper conductors", "Aluminum conductors", "Grounding electrode conductor",
};

// Figures are selectable by mouse so that a value can be copied out of the panel.
QLabel* valueLabel() {
    auto* label = new QLabel;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Works on a copy of the label's own palette, so only this label changes colour.
void setColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Like setColor, changes only this label's font.
void setBold(QLabel* label, bool bold) {
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

} // namespace

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    title = new QLabel;
    title->setObjectName(QStringLiteral("resultsTitle"));
    QFont big = title->font();
    // A quarter larger than the default font, e.g. 8 pt becomes 10 pt.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);

    holdNotice = new QLabel;
    holdNotice->setObjectName(QStringLiteral("holdNotice"));
    holdNotice->setWordWrap(true);
    holdNotice->setFrameShape(QFrame::StyledPanel);
    holdNotice->setMargin(6);
    holdNotice->setAutoFillBackground(true);
    {
        QPalette p = holdNotice->palette();
        p.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
        p.setColor(QPalette::WindowText, QColor(0x4d, 0x3a, 0x00));
        holdNotice->setPalette(p);
    }
    // Hidden until showOnHold has at least one entry to report.
    holdNotice->hide();
    layout->addWidget(holdNotice);

    problems = new QListWidget;
    problems->setObjectName(QStringLiteral("problems"));
    problems->setWordWrap(true);
    problems->setToolTip(QStringLiteral("Enter or a double click goes to the entry"));
    // At most six lines tall, so a long list scrolls instead of pushing the figures down.
    problems->setMaximumHeight(problems->fontMetrics().lineSpacing() * 6);
    problems->hide();
    layout->addWidget(problems);
    // The row of the activated item is its index in the list showOnHold was given, because that
    // method adds the items in the same order.
    connect(problems, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit problemChosen(problems->row(item)); });

    auto* sizes = new QGroupBox(QStringLiteral("Service size"));
    auto* grid = new QGridLayout(sizes);
    grid->setHorizontalSpacing(18);
    // Columns 1 and 2 share the spare width equally; column 0 keeps the captions at their natural
    // width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Index 0 is Standard and 1 is Optional, the same order the figure and methodMark accessors
    // and showCalculation use.
    const editions::Method methods[] = {editions::Method::Standard, editions::Method::Optional};
    for (int m = 0; m < 2; ++m) {
        const editions::MethodName& name = editions::methodName(methods[m]);
        auto* head = new QLabel(QString::fromUtf8(name.name.data(), qsizetype(name.name.size())));
        head->setToolTip(QString::fromUtf8(name.basis.data(), qsizetype(name.basis.size())));
        setBold(head, true);
        // Grid row 0 holds the method names and row 1 their marks, so the figures start at row 2.
        grid->addWidget(head, 0, m + 1);
        marks_[m] = new QLabel;
        marks_[m]->setObjectName(m == 0 ? QStringLiteral("standardMark")
                                        : QStringLiteral("optionalMark"));
        setColor(marks_[m], kGood);
        setBold(marks_[m], true);
        grid->addWidget(marks_[m], 1, m + 1);
    }
    for (int f = 0; f < FigureCount; ++f) {
        grid->addWidget(new QLabel(QString::fromLatin1(kFigureCaptions[f])), f + 2, 0);
        for (int m = 0; m < 2; ++m) {
            figures_[m][f] = valueLabel();
            figures_[m][f]->setObjectName(
                QStringLiteral("%1Figure%2").arg(m == 0 ? "standard" : "optional").arg(f));
            grid->addWidget(figures_[m][f], f + 2, m + 1);
        }
    }
    layout->addWidget(sizes);

    auto* existing = new QGroupBox(QStringLiteral("Existing service"));
    auto* existingLayout = new QVBoxLayout(existing);
    existingCheck = valueLabel();
    existingCheck->setObjectName(QStringLiteral("existingCheck"));
    measuredCheck = valueLabel();
    measuredCheck->setObjectName(QStringLiteral("measuredCheck"));
    for (QLabel* l : {existingCheck, measuredCheck}) {
        l->setWordWrap(true);
        // Rich text, because showCalculation writes HTML with bold and coloured parts into both
        // checks.
        l->setTextFormat(Qt::RichText);
        existingLayout->addWidget(l);
    }
    // The group box is kept so the whole group can be hidden, not only its labels.
    existingBox_ = existing;
    existing->hide();
    layout->addWidget(existing);

    auto* warningBox = new QGroupBox(QStringLiteral("Warnings"));
    auto* warningLayout = new QVBoxLayout(warningBox);
    warnings = valueLabel();
    warnings->setObjectName(QStringLiteral("warnings"));
    warnings->setWordWrap(true);
    // Plain text, so a warning's characters are never read as markup.
    warnings->setTextFormat(Qt::PlainText);
    warningLayout->addWidget(warnings);
    warningsBox_ = warningBox;
    warningBox->hide();
    layout->addWidget(warningBox);

    // Begins on hold with an empty list: dashes in every figure, and neither the notice nor the
    // problem list is shown.
    showOnHold({});
}

void ResultsPanel::showCalculation(const editions::Calculation& calculation) {
    onHold_ = false;
    const ResultsText r = describeResults(calculation);
    title->setText(QStringLiteral("Results by %1").arg(r.edition));
    holdNotice->hide();
    problems->clear();
    problems->hide();
    // Same order as the methods in the constructor, so figures[m] fills column m.
    const MethodFigures* figures[] = {&r.standard, &r.optional};
    for (int m = 0; m < 2; ++m) {
        const MethodFigures& f = *figures[m];
        // The texts in Figure order: NetLoad, Amperes, Service, Copper, Aluminum, Gec.
        const QString texts[] = {f.netLoad, f.amperes, f.service, f.copper, f.aluminum, f.gec};
        for (int i = 0; i < FigureCount; ++i) {
            figures_[m][i]->setText(texts[i]);
            figures_[m][i]->setEnabled(true);
        }
        // A column is marked only when r.smaller names its method; the other column's mark is
        // cleared.
        const bool smaller =
            r.smaller == (m == 0 ? SmallerMethod::Standard : SmallerMethod::Optional);
        marks_[m]->setText(smaller ? QStringLiteral("\u2713 smaller load") : QString());
        // Only the load, amperes and service rows turn bold for the smaller method; they return to
        // normal weight when the other method becomes the smaller one.
        for (int i : {NetLoad, Amperes, Service})
            setBold(figures_[m][i], smaller);
    }

    // A missing check hides its label. Otherwise every text is HTML-escaped and then joined as
    // "<b>method</b>: figures — verdict", with the verdict bold in the fit or no-fit colour; the
    // figures part is left out when empty.
    const auto check = [](QLabel* label, const std::optional<ServiceCheck>& c) {
        label->setVisible(c.has_value());
        if (!c)
            return;
        const QColor color = c->fits ? kGood : kBad;
        QString text = QStringLiteral("<b>%1</b>").arg(c->method.toHtmlEscaped());
        if (!c->figures.isEmpty())
            text += QStringLiteral(": ") + c->figures.toHtmlEscaped();
        text += QStringLiteral(" &mdash; <b style=\"color:%1\">%2</b>")
                    .arg(color.name(), c->verdict.toHtmlEscaped());
        label->setText(text);
    };
    check(existingCheck, r.existing);
    check(measuredCheck, r.measured);
    // The whole box follows only the existing check; a missing measured check hides just its own
    // label.
    existingBox_->setVisible(r.existing.has_value());

    // Each warning gets a bullet on its own line, e.g. ["A", "B"] becomes "• A\n• B".
    warnings->setText(r.warnings.isEmpty() ? QString()
                                           : QStringLiteral("\u2022 ") +
                                                 r.warnings.join(QStringLiteral("\n\u2022 ")));
    warningsBox_->setVisible(!r.warnings.isEmpty());
}

void ResultsPanel::showOnHold(const std::vector<EntryProblem>& list) {
    onHold_ = true;
    title->setText(QStringLiteral("Results"));
    const auto entries = list.size();
    // The wording follows the count, e.g. one entry reads "Results on hold: 1 entry is wrong.
    // Nothing is calculated until it is fixed."
    holdNotice->setText(
        QStringLiteral("Results on hold: %1 %2 wrong. Nothing is calculated until %3 fixed.")
            .arg(entries)
            .arg(entries == 1 ? QStringLiteral("entry is") : QStringLiteral("entries are"))
            .arg(entries == 1 ? QStringLiteral("it is") : QStringLiteral("they are")));
    // With no entries the notice and the list stay hidden, which is how the constructor starts.
    holdNotice->setVisible(entries > 0);
    problems->clear();
    for (const EntryProblem& p : list)
        problems->addItem(p.where + QStringLiteral(": ") + p.why);
    problems->setVisible(entries > 0);
    for (int m = 0; m < 2; ++m) {
        for (QLabel* l : figures_[m]) {
            // A disabled em dash shows there is no figure, rather than an old one.
            l->setText(QStringLiteral("\u2014"));
            l->setEnabled(false);
        }
        marks_[m]->clear();
    }
    existingBox_->hide();
    warningsBox_->hide();
}

} // namespace ampleton
