#pragma once
// The steps of a calculation, one method at a time: the method picked from a list, and each step
// with its section, its text and its volt-amperes. The method picked stays picked while the
// project has it.

#include "program/core/editions/Calculation.h"
#include "program/core/editions/MethodNames.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QTreeWidget;

namespace ampleton {

class StepsPanel : public QWidget {
    Q_OBJECT
public:
    explicit StepsPanel(QWidget* parent = nullptr);

    void showCalculation(const editions::Calculation& calculation);
    // Nothing computed: no steps.
    void showOnHold();

    QComboBox* method;
    QTreeWidget* steps;

private:
    void showSteps();

    std::optional<editions::Calculation> calculation_;
    editions::Method picked_ = editions::Method::Standard;
};

} // namespace ampleton
