#include "program/core/reports/ReportDate.h"

namespace ampleton {

namespace {

std::optional<QDate> g_fixedDate; // the test seam; empty in the program

} // namespace

QDate reportDate() {
    return g_fixedDate.value_or(QDate::currentDate());
}

void setReportDate(std::optional<QDate> date) {
    g_fixedDate = date;
}

} // namespace ampleton
