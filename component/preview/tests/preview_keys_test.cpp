// The preview's tables without a window: the key map, and the page each paging step leads to.
#include "component/preview/PreviewGeometry_p.h"
#include "component/preview/PreviewKeys_p.h"
#include "component/preview/PreviewNavigation_p.h"

#include <gtest/gtest.h>

namespace docuvel::preview {
namespace {

TEST(PreviewKeys, CtrlAloneChoosesTheCommandAndAnyOtherModifiersTheKeysOwn) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<KeyCommand> command;
        int zoomIndex = -1;
    } cases[] = {
        {Qt::Key_Up, none, KeyCommand::StepUp},
        {Qt::Key_Right, ctrl | Qt::ShiftModifier, KeyCommand::StepRight},
        {Qt::Key_PageUp, none, KeyCommand::ScreenUp},
        {Qt::Key_PageUp, ctrl, KeyCommand::PreviousPage},
        {Qt::Key_PageDown, ctrl | Qt::ShiftModifier, KeyCommand::ScreenDown},
        {Qt::Key_Home, Qt::ShiftModifier, KeyCommand::PageStart},
        {Qt::Key_Home, ctrl, KeyCommand::FirstPage},
        {Qt::Key_End, none, KeyCommand::PageEnd},
        {Qt::Key_End, ctrl | Qt::KeypadModifier, KeyCommand::LastPage},
        {Qt::Key_Escape, ctrl, KeyCommand::Close},
        {Qt::Key_2, ctrl, KeyCommand::Zoom, 0},
        {Qt::Key_9, ctrl | Qt::KeypadModifier, KeyCommand::Zoom, 7},
        {Qt::Key_1, ctrl, KeyCommand::Zoom, kFullSizeIndex},
        {Qt::Key_F, ctrl, KeyCommand::Zoom, kFitIndex},
        {Qt::Key_P, ctrl, KeyCommand::Print},
        {Qt::Key_I, ctrl, KeyCommand::DocumentInfo},
        {Qt::Key_S, ctrl, KeyCommand::Save},
        {Qt::Key_O, ctrl, KeyCommand::Open},
        // Digits and letters without Ctrl alone belong to the page-number box and the zoom list.
        {Qt::Key_5, none, std::nullopt},
        {Qt::Key_P, ctrl | Qt::AltModifier, std::nullopt},
        {Qt::Key_0, ctrl, std::nullopt},
        {Qt::Key_Tab, none, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<KeyBinding> found = findKey(c.key, c.modifiers);
        ASSERT_EQ(found.has_value(), c.command.has_value()) << c.key;
        if (!found)
            continue;
        EXPECT_EQ(found->command, *c.command) << c.key;
        EXPECT_EQ(found->zoomIndex, c.zoomIndex) << c.key;
    }
}

TEST(PreviewNavigation, EachStepLeadsToItsPageAndStopsAtTheEnds) {
    const struct {
        Navigation to;
        std::int16_t page, count;
        bool twoPages;
        std::int16_t after;
    } cases[] = {
        {Navigation::First, 4, 5, false, 1},
        {Navigation::Last, 1, 5, false, 5},
        {Navigation::Next, 4, 5, false, 5},
        {Navigation::Next, 5, 5, false, 5},
        {Navigation::Previous, 2, 5, false, 1},
        {Navigation::Previous, 1, 5, false, 1},
        {Navigation::Previous, 5, 5, false, 4},
        // On the last page the pair shows 4 and 5: a step back shows 3 and 4.
        {Navigation::Previous, 5, 5, true, 3},
        {Navigation::Previous, 2, 2, true, 1},
        {Navigation::Next, 2, 3, true, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageAfter(c.to, c.page, c.count, c.twoPages), c.after)
            << int(c.to) << " from " << c.page << " of " << c.count << (c.twoPages ? " (two)" : "");
}

} // namespace
} // namespace docuvel::preview
