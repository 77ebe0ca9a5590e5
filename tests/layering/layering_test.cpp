// The tree's layers hold: no file includes across a forbidden line.

#include "tests/layering/LayerRules.h"

#include <gtest/gtest.h>

#include <sstream>

namespace layering {
namespace {

std::string listed(const std::vector<Violation>& violations) {
    std::ostringstream out;
    for (const Violation& v : violations)
        out << v.file << ":" << v.line << ": includes \"" << v.included << "\": " << v.why << "\n";
    return out.str();
}

TEST(Layering, NoFileOfTheTreeIncludesAcrossAForbiddenLine) {
    const auto widgets = widgetHeaders(QT_WIDGETS_INCLUDE_FOLDER);
    ASSERT_GT(widgets.count("QWidget"), 0u) << QT_WIDGETS_INCLUDE_FOLDER;
    const auto violations = checkTree(SOURCE_TREE, widgets);
    EXPECT_TRUE(violations.empty()) << listed(violations);
}

// A small tree with one bad include of each kind, beside good ones.
TEST(Layering, EachKindOfBadIncludeIsFound) {
    const auto violations = checkTree(BAD_TREE, {"QWidget"});
    EXPECT_EQ(listed(violations),
              "component/render/Bad.cpp:2: includes \"component/preview/PreviewWindow.h\": the "
              "renderer opens no window\n"
              "component/render/Bad.cpp:2: includes \"component/preview/PreviewWindow.h\": "
              "window-free code includes nothing of the windows\n"
              "component/render/Bad.cpp:3: includes \"platform/host/Dialogs.h\": window-free code "
              "includes nothing of the windows\n"
              "platform/files/Bad.cpp:2: includes \"component/document/Docuvel.h\": the platform "
              "stands on nothing of the component\n"
              "program/core/dwelling/Bad.cpp:3: includes \"component/document/Docuvel.h\": the "
              "program reaches the component only through its typelib\n"
              "program/core/dwelling/Bad.cpp:4: includes \"program/windows/main/frmMain.h\": the "
              "program's core opens no window\n"
              "program/core/dwelling/Bad.cpp:4: includes \"program/windows/main/frmMain.h\": "
              "window-free code includes nothing of the windows\n"
              "program/core/dwelling/Bad.cpp:6: includes \"QWidget\": window-free code includes "
              "no widget header\n");
}

} // namespace
} // namespace layering
