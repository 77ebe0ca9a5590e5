// Fonts need a QGuiApplication; one lives for the whole test run.

#include "platform/testing/TestApplicationEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

const auto* const kApp = ::testing::AddGlobalTestEnvironment(
    new testsupport::TestApplicationEnvironment<QGuiApplication>);

} // namespace
