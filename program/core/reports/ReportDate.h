#pragma once
// The date printed on reports: today, or the date a test fixed.

#include <QDate>

#include <optional>

namespace ampleton {

QDate reportDate();

// Fixes the date reports print; nullopt goes back to the system's clock. For tests.
void setReportDate(std::optional<QDate> date);

} // namespace ampleton
