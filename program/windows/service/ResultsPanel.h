#pragma once
// The results side of the service load window: Standard and Optional side by side with the
// smaller marked, the existing service checked, the steps of the method picked, the warnings; or,
// while an entry is wrong, that the results wait for it.

#include "program/core/editions/Calculation.h"
#include "program/windows/service/ServiceProject.h"
#include "program/windows/service/ServiceResults.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;

namespace ampleton {

class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    void showCalculation(const editions::Calculation& calculation);
    // Nothing computed while entries are wrong: they are listed instead, and choosing one says
    // which by problemChosen.
    void showOnHold(const std::vector<EntryProblem>& problems);
    bool isOnHold() const { return !calculation_.has_value(); }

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
    QComboBox* stepMethod;
    QTreeWidget* steps;
    QLabel* warnings;

signals:
    // A problem of the list was chosen (Enter, or a double click): its index in showOnHold's list.
    void problemChosen(int index);

private:
    void showSteps();

    std::optional<editions::Calculation> calculation_;
    // The method whose steps the user picked; it stays picked while the project has it.
    editions::Method picked_ = editions::Method::Standard;
    std::array<std::array<QLabel*, FigureCount>, 2> figures_{};
    std::array<QLabel*, 2> marks_{};
    QWidget* existingBox_ = nullptr;
    QWidget* warningsBox_ = nullptr;
};

} // namespace ampleton
