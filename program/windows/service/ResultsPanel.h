#pragma once
// The results of the service load window: Standard and Optional side by side with the smaller
// marked, the existing service checked and the warnings; or, while an entry is wrong, that the
// results wait for it, and the entries to fix.

#include "program/core/editions/Calculation.h"
#include "program/windows/service/ServiceProject.h"
#include "program/windows/service/ServiceResults.h"

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;

namespace ampleton {

class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    void showCalculation(const editions::Calculation& calculation);
    // Nothing computed while entries are wrong: they are listed instead, and choosing one says
    // which by problemChosen.
    void showOnHold(const std::vector<EntryProblem>& problems);
    bool isOnHold() const { return onHold_; }

    // The rows of the comparison, in order.
    enum Figure { NetLoad, Amperes, Service, Copper, Aluminum, Gec, FigureCount };
    // Column 0 Standard, 1 Optional.
    QLabel* figure(int method, Figure row) const { return figures_[method][row]; }
    QLabel* methodMark(int method) const { return marks_[method]; }

    QLabel* title;
    QLabel* holdNotice;
    QListWidget* problems;
    QLabel* existingCheck;
    QLabel* measuredCheck;
    QLabel* warnings;

signals:
    // A problem of the list was chosen (Enter, or a double click): its index in showOnHold's list.
    void problemChosen(int index);

private:
    bool onHold_ = true;
    std::array<std::array<QLabel*, FigureCount>, 2> figures_{};
    std::array<QLabel*, 2> marks_{};
    QWidget* existingBox_ = nullptr;
    QWidget* warningsBox_ = nullptr;
};

} // namespace ampleton
