/*
 * Shows the steps of the last calculation, one method at a time. showCalculation keeps its own
 * copy of the calculation and refills the method list from methodTrails, selecting the method the
 * user last picked. It then calls showSteps, which rebuilds the tree from that method's step rows.
 * showOnHold drops the copy and disables the list. Only choices the user makes update picked_, so
 * a list rebuilt for a new calculation keeps that choice while the method is still offered, and
 * otherwise falls back to the first entry.
 */
#include "program/windows/service/StepsPanel.h"

#include "program/windows/service/ServiceResults.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ampleton {

StepsPanel::StepsPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QHBoxLayout;
    method = new QComboBox;
    method->setObjectName(QStringLiteral("stepMethod"));
    method->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* label = new QLabel(QStringLiteral("S&teps of"));
    label->setBuddy(method);
    pick->addWidget(label);
    pick->addWidget(method);
    pick->addStretch();
    layout->addLayout(pick);

    steps = new QTreeWidget;
    steps->setObjectName(QStringLiteral("steps"));
    steps->setColumnCount(3);
    steps->setHeaderLabels(
        {QStringLiteral("Section"), QStringLiteral("Step"), QStringLiteral("VA")});
    steps->setRootIsDecorated(false);
    steps->setUniformRowHeights(false);
    steps->setWordWrap(true);
    steps->setTextElideMode(Qt::ElideNone);
    steps->setAlternatingRowColors(true);
    steps->setSelectionMode(QAbstractItemView::SingleSelection);
    steps->setToolTip(QStringLiteral("Amounts in bold add up to the net computed load."));
    QHeaderView* header = steps->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    steps->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(steps, 1);

    // activated is emitted only for the user's choices, not for setCurrentIndex, so picked_
    // follows the user. The trails are rebuilt to map the row index back to a method.
    connect(method, &QComboBox::activated, this, [this](int index) {
        if (!calculation_)
            return;
        const auto trails = methodTrails(*calculation_);
        if (index >= 0 && index < int(trails.size()))
            picked_ = trails[std::size_t(index)].method;
    });
    // Redraws on any change of the current row, keyboard included. During showCalculation this
    // signal is blocked and the tree is redrawn once at the end.
    connect(method, &QComboBox::currentIndexChanged, this, [this] { showSteps(); });
    showOnHold();
}

void StepsPanel::showCalculation(const editions::Calculation& calculation) {
    // The panel holds its own copy, because the trails' step pointers point into whichever
    // calculation they were built from.
    calculation_ = calculation;
    const auto trails = methodTrails(*calculation_);
    {
        // Without the blocker, clear and the first addItem would emit currentIndexChanged and
        // redraw the tree for rows that are about to be replaced.
        const QSignalBlocker quiet(method);
        method->clear();
        // Stays 0, which is Standard, when the picked method is not in the new list, for example a
        // 220.87 trail picked before the measured peak was removed.
        int index = 0;
        for (const MethodTrail& t : trails) {
            if (t.method == picked_)
                index = method->count();
            method->addItem(t.title);
        }
        method->setCurrentIndex(index);
    }
    method->setEnabled(true);
    showSteps();
}

// calculation_ is reset first, so a later currentIndexChanged finds nothing to show.
void StepsPanel::showOnHold() {
    calculation_.reset();
    steps->clear();
    method->setEnabled(false);
}

void StepsPanel::showSteps() {
    steps->clear();
    if (!calculation_)
        return;
    const auto trails = methodTrails(*calculation_);
    const int index = method->currentIndex();
    // An empty list leaves the index at -1, and the cleared tree stays empty.
    if (index < 0 || index >= int(trails.size()))
        return;
    QList<QTreeWidgetItem*> items;
    for (const StepRow& row : stepRows(*trails[std::size_t(index)].steps)) {
        auto* item = new QTreeWidgetItem({row.section, row.text, row.va});
        item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignTop);
        item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignTop);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignTop);
        // Counted amounts are bold in the VA column only, which is what the tree's tooltip tells
        // the reader.
        if (row.counted) {
            QFont f = item->font(2);
            f.setBold(true);
            item->setFont(2, f);
        }
        items << item;
    }
    steps->addTopLevelItems(items);
}

} // namespace ampleton
