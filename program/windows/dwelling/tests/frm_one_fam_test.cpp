#include "platform/testing/WindowTesting.h"
#include "program/core/dwelling/LoadCalculation.h"
#include "program/core/dwelling/ResultValid.h"
#include "program/core/reports/ReportCommands.h"
#include "program/windows/dwelling/frmOneFam.h"

#include "platform/testing/ScriptedDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ampleton {
namespace {

using testsupport::press;
using testsupport::settle;
using testsupport::typeInto;

const QString kValidation = "Only numbers accepted.\rNo spaces or decimals allowed.";

class DwellingWindow : public ::testing::Test {
protected:
    void SetUp() override { testsupport::showActive(window); }
    testsupport::ApplicationFirst app;
    host::ScriptedDialogs dialogs;
    frmOneFam window;
};

TEST_F(DwellingWindow, OpensEmptyWithTheDefaults) {
    EXPECT_EQ(window.windowTitle(), "OneFamily Dwelling");
    EXPECT_EQ(window.readInput(), DwellingInput());
    EXPECT_EQ(window.lblNclVa->text(), "");
    EXPECT_EQ(window.txtHeatType->count(), 4);
    EXPECT_EQ(window.txtHeatType->currentIndex(), -1);
    for (int i = 0; i < kEntryCount; ++i)
        EXPECT_EQ(window.Label1[i]->text().toStdString(), kEntryCaptions[i]);
    EXPECT_TRUE(window.mnuPreview->isEnabled());
    EXPECT_TRUE(window.mnuPrint->isEnabled());
}

TEST_F(DwellingWindow, ReportCommandsDoNothingBeforeACalculationHasCompleted) {
    resultValid() = false;
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    window.previewReport();
    window.printReport();
    settle();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(window.lblNclVa->text(), ""); // not even a calculation ran
}

// Each change that would leave a numeric field holding anything but a whole number is undone with
// one message: typed characters, a paste, typing over a selection.
TEST_F(DwellingWindow, NumericFieldsRefuseWhatIsNotAWholeNumber) {
    enum class Edit { Type, Paste, TypeOverAll };
    const struct {
        int entry;
        const char* before;
        Edit edit;
        const char* input;
        const char* remains;
        std::size_t messages;
    } cases[] = {
        // clang-format off
        {FloorArea,              "",     Edit::Type,        "12a",    "12",    1},
        {FloorArea,              "",     Edit::Type,        "1.5",    "15",    1},
        {FloorArea,              "",     Edit::Type,        "-12",    "12",    1},
        {Cooktop,                "",     Edit::Type,        "a1",     "1",     1},
        {Cooktop,                "",     Edit::Type,        "123456", "12345", 0},
        {SmallApplianceCircuits, "",     Edit::Type,        "123",    "12",    0},
        {FloorArea,              "",     Edit::Type,        "1 2",    "1 ",    1}, // spaces around a number are allowed
        {FloorArea,              "",     Edit::Paste,       "1,500",  "",      1},
        {Cooktop,                "",     Edit::Paste,       "12a34",  "",      1},
        {Cooktop,                "7",    Edit::Paste,       "-5",     "7",     1},
        {FloorArea,              "",     Edit::Paste,       "1500",   "1500",  0},
        {FloorArea,              "1500", Edit::TypeOverAll, "x",      "1500",  1},
        {FloorArea,              "1500", Edit::TypeOverAll, "9",      "9",     0},
        {FloorArea,              "1500", Edit::TypeOverAll, "-",      "1500",  1},
        // clang-format on
    };
    for (const auto& c : cases) {
        QLineEdit* field = window.Text1[c.entry];
        field->setFocus();
        field->setText(c.before);
        dialogs.messages.clear();
        switch (c.edit) {
        case Edit::Type:
            typeInto(field, c.input);
            break;
        case Edit::Paste:
            QGuiApplication::clipboard()->setText(c.input);
            QTest::keySequence(field, QKeySequence::Paste);
            settle();
            break;
        case Edit::TypeOverAll:
            field->selectAll();
            typeInto(field, c.input);
            break;
        }
        EXPECT_EQ(field->text(), QString(c.remains)) << c.before << " + " << c.input;
        EXPECT_EQ(window.readInput().entryTexts[c.entry], c.remains) << c.input;
        ASSERT_EQ(dialogs.messages.size(), c.messages) << c.before << " + " << c.input;
        for (const auto& m : dialogs.messages) {
            EXPECT_EQ(m.title, "ERROR");
            EXPECT_EQ(m.text, kValidation);
            EXPECT_EQ(m.icon, host::MsgIcon::Exclamation);
            EXPECT_EQ(m.buttons, host::MsgButtons::Ok);
        }
    }
}

TEST_F(DwellingWindow, ARefusedCharacterIsUndoneBeforeTheMessageAndTheCaretStays) {
    QLineEdit* field = window.Text1[WaterHeater];
    typeInto(field, "700");
    EXPECT_EQ(window.lblNclVa->text(), "700");
    std::vector<QString> textAtMessage;
    dialogs.onMessage = [&](const host::MessageBoxRequest&) {
        textAtMessage.push_back(field->text());
    };
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_A);
    settle();
    EXPECT_EQ(textAtMessage, std::vector<QString>{"700"});
    EXPECT_EQ(field->text(), "700");
    EXPECT_EQ(window.lblNclVa->text(), "700");
    EXPECT_EQ(field->cursorPosition(), 1); // the caret stays where the user was typing
    QTest::keyClick(field, Qt::Key_5);
    EXPECT_EQ(field->text(), "7500");
}

TEST_F(DwellingWindow, ASignIsRefusedLikeAnyOtherCharacter) {
    QLineEdit* field = window.Text1[HeatingLoad];
    typeInto(field, "500");
    press(field, Qt::Key_Home);
    typeInto(field, "-");
    EXPECT_EQ(field->text(), "500");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(window.lblNclVa->text(), "500");
}

TEST_F(DwellingWindow, EnterDownAndUpMoveThroughTheFieldsWithWrapAround) {
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {19, Qt::Key_Return, 0}, {19, Qt::Key_Enter, 0},  {0, Qt::Key_Up, 19},
        {4, Qt::Key_Down, 5},    {9, Qt::Key_Return, 10}, {10, Qt::Key_Up, 9},
    };
    for (const auto& c : cases) {
        window.Text1[c.from]->setFocus();
        window.Text1[c.from]->setText("12");
        press(window.Text1[c.from], c.key);
        EXPECT_EQ(QApplication::focusWidget(), window.Text1[c.to]) << c.from << " " << c.key;
        EXPECT_EQ(window.Text1[c.from]->text(), "12"); // no character reached the field
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DwellingWindow, OtherLoadControlsAreEnabledOnlyWhileTheirEntryHoldsText) {
    const struct {
        int entry;
        std::vector<QWidget*> controls;
    } cases[] = {
        {OtherAppliance1,
         {window.txtOthApp1, window.optOthApp1Motor[0], window.optOthApp1Motor[1],
          window.optOthApp1Fixed[0], window.optOthApp1Fixed[1]}},
        {OtherAppliance2,
         {window.txtOthApp2, window.optOthApp2Motor[0], window.optOthApp2Motor[1],
          window.optOthApp2Fixed[0], window.optOthApp2Fixed[1]}},
        {OtherLighting, {window.txtOthLight, window.optOthLightCont[0], window.optOthLightCont[1]}},
    };
    for (const auto& c : cases) {
        auto enabled = [&] {
            for (QWidget* w : c.controls)
                if (w->isEnabled() != c.controls.front()->isEnabled())
                    ADD_FAILURE() << "controls of entry " << c.entry << " disagree";
            return c.controls.front()->isEnabled();
        };
        EXPECT_FALSE(enabled()) << c.entry;
        typeInto(window.Text1[c.entry], "1500");
        EXPECT_TRUE(enabled()) << c.entry;
        window.Text1[c.entry]->clear();
        EXPECT_FALSE(enabled()) << c.entry;
    }
}

TEST_F(DwellingWindow, EveryTriggerRecalculates) {
    const struct {
        const char* what;
        std::function<void()> act;
    } triggers[] = {
        {"numeric field change",
         [&] {
             typeInto(window.Text1[FloorArea], "1");
         }},
        {"numeric field loses the focus",
         [&] {
             window.Text1[Cooktop]->setFocus(Qt::TabFocusReason);
         }},
        {"method option",
         [&] {
             window.optNecMethod[1]->click();
         }},
        {"motor option",
         [&] {
             window.optOthApp1Motor[1]->setChecked(true);
         }},
        {"fixed option",
         [&] {
             window.optOthApp2Fixed[1]->setChecked(true);
         }},
        {"continuous option",
         [&] {
             window.optOthLightCont[1]->setChecked(true);
         }},
        {"heat type",
         [&] {
             window.txtHeatType->setCurrentIndex(2);
         }},
        {"name",
         [&] {
             window.txtOthApp1->setText("Sauna");
         }},
        {"lighting name",
         [&] {
             window.txtOthLight->setText("Yard");
         }},
    };
    for (const auto& t : triggers) {
        resultValid() = false;
        t.act();
        EXPECT_TRUE(resultValid()) << t.what;
    }
}

TEST_F(DwellingWindow, ShowsTheNetComputedLoadRoundedHalfToEven) {
    typeInto(window.Text1[FloorArea], "1500");
    typeInto(window.Text1[SmallApplianceCircuits], "2");
    typeInto(window.Text1[LaundryCircuits], "1");
    typeInto(window.Text1[Dryer], "19020");
    EXPECT_EQ(window.lblNclVa->text(), "24120");
    EXPECT_EQ(window.lblNclAmps->text(), "100"); // 100.5 A
}

TEST_F(DwellingWindow, DryerMessageWaitsUntilTheFocusLeavesTheDryerField) {
    std::vector<QWidget*> focusAtMessage;
    dialogs.onMessage = [&](const host::MessageBoxRequest&) {
        focusAtMessage.push_back(QApplication::focusWidget());
    };
    typeInto(window.Text1[Dryer], "4000");
    EXPECT_TRUE(dialogs.messages.empty()); // still typing in the dryer field
    EXPECT_EQ(window.lblNclVa->text(), "4000");

    press(window.Text1[Dryer], Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    EXPECT_EQ(dialogs.messages[0].text.toStdString(), kDryerMinimumMessage);
    EXPECT_EQ(focusAtMessage, std::vector<QWidget*>{window.Text1[WaterHeater]});
    EXPECT_EQ(window.Text1[Dryer]->text(), "5000");
    EXPECT_EQ(QApplication::focusWidget(), window.Text1[Dryer]);
    EXPECT_EQ(window.lblNclVa->text(), "5000");
}

TEST_F(DwellingWindow, DryerMinimumOnlyInTheStandardMethod) {
    window.optNecMethod[1]->click();
    typeInto(window.Text1[Dryer], "4000");
    press(window.Text1[Dryer], Qt::Key_Down);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window.Text1[Dryer]->text(), "4000");

    window.Text1[FloorArea]->setFocus();
    window.optNecMethod[0]->setChecked(true); // back to Standard, focus elsewhere
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(window.Text1[Dryer]->text(), "5000");
}

TEST_F(DwellingWindow, ExitClosesWithoutAQuestion) {
    window.mnuExit->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace ampleton
