// The service project without a window: field entries and load cells taken or held, the undo
// history of every edit, and the clean state the window's change mark follows.

#include "program/windows/service/LoadTableModel.h"
#include "program/windows/service/ServiceProject.h"

#include "program/windows/service/tests/QtPrinting.h"

#include <gtest/gtest.h>

namespace ampleton {
namespace {

using editions::Load;
using editions::LoadKind;
using editions::Project;

class ServiceProjectTest : public ::testing::Test {
protected:
    // Read-only view of the project data; the comparisons against Project{} and saved copies below
    // rely on Project's operator==.
    const Project& p() const { return project.project(); }
    LoadTableModel& model() { return project.loads(); }
    QModelIndex cell(int row, int column) { return model().index(row, column); }
    // Feeds every prefix in turn, so "Oak" arrives as "O", "Oa", "Oak", the way a live field
    // reports keystrokes. The tests expect such a run to merge into one undo command until
    // endTyping is called.
    void type(ProjectField field, const QString& text) {
        // As a field sends it: the text after each key.
        for (int i = 1; i <= text.size(); ++i)
            project.enterText(field, text.left(i));
    }
    // Finds the position of a kind in kLoadKinds, which is the value the Kind column's setData
    // takes. Returns -1 if the kind is not listed.
    int kindRow(LoadKind kind) const {
        for (std::size_t i = 0; i < editions::kLoadKinds.size(); ++i)
            if (editions::kLoadKinds[i].code == kind)
                return int(i);
        return -1;
    }

    // gtest builds a fresh fixture for each TEST_F, so every test starts from an empty project
    // with an empty undo stack.
    ServiceProject project;
};

TEST_F(ServiceProjectTest, AWordTypedIsOneEditUndoneAndRedoneWhole) {
    EXPECT_FALSE(project.isChanged());
    // Five keystrokes make one command, and the thousands separator is accepted: "1,500" becomes
    // 1500.
    type(ProjectField::FloorArea, "1,500");
    EXPECT_EQ(p().floorArea, 1500);
    EXPECT_EQ(project.undoStack().count(), 1);
    EXPECT_TRUE(project.isChanged());
    EXPECT_EQ(project.undoStack().undoText(), "Change Floor area");

    // endTyping closes the merge, so "1600" becomes a second command. Without this call the count
    // would still be 1.
    project.endTyping();
    type(ProjectField::FloorArea, "1600");
    EXPECT_EQ(project.undoStack().count(), 2);

    project.undoStack().undo();
    EXPECT_EQ(p().floorArea, 1500);
    project.undoStack().undo();
    EXPECT_EQ(p().floorArea, 0);
    // Undoing to the bottom of the stack returns to the clean state, so the change mark follows
    // the stack rather than any stored flag.
    EXPECT_FALSE(project.isChanged());
    project.undoStack().redo();
    EXPECT_EQ(p().floorArea, 1500);
    // fieldText comes from the project value, so the redone 1500 is shown with its separator.
    EXPECT_EQ(project.fieldText(ProjectField::FloorArea), "1,500");
}

TEST_F(ServiceProjectTest, TypingBackToTheSavedValueLeavesNothingToUndo) {
    type(ProjectField::JobName, "Oak");
    // markSaved comes before endTyping, so "Oak" is the clean point even while a typing command is
    // still open.
    project.markSaved();
    project.endTyping();
    type(ProjectField::JobName, "Oak Lane");
    EXPECT_TRUE(project.isChanged());
    // Entering the saved text again must clear the change mark. The title expects this to leave
    // nothing to undo.
    project.enterText(ProjectField::JobName, "Oak");
    EXPECT_FALSE(project.isChanged());
}

// Each case is one refused entry: too-large 2,000,000 against the 1,000,000 cap, negative -20,
// empty, and a 201-character name against the 200 limit. The project must keep its data, hold the
// raw text with a reason, and report exactly one problem captioned with the field.
TEST_F(ServiceProjectTest, AnEntryTheProjectCannotTakeIsHeldWithWhyAndNothingIsCalculable) {
    const struct {
        ProjectField field;
        QString text;
        const char* why;
    } cases[] = {
        {ProjectField::FloorArea, QStringLiteral("15x0"), "must be a number"},
        {ProjectField::FloorArea, QStringLiteral("2,000,000"),
         "must be a number from 0 to 1,000,000"},
        {ProjectField::GarageArea, QStringLiteral("-20"), "must be a number from 0 to 1,000,000"},
        {ProjectField::FloorArea, QString(), "must be given"},
        {ProjectField::JobName, QString(201, QLatin1Char('x')), "at most 200 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Copied before the entry, so the EXPECT_EQ after it proves the refused text changed
        // nothing.
        const Project before = p();
        project.enterText(c.field, c.text);
        EXPECT_EQ(p(), before);
        ASSERT_NE(project.heldEntry(c.field), nullptr);
        EXPECT_EQ(project.heldEntry(c.field)->text, c.text);
        EXPECT_TRUE(project.heldEntry(c.field)->why.contains(QString::fromUtf8(c.why)))
            << project.heldEntry(c.field)->why.toStdString();
        EXPECT_FALSE(project.isCalculable());
        // Exactly one problem, because the previous case was put right at the end of its loop
        // pass.
        ASSERT_EQ(project.problems().size(), 1u);
        EXPECT_EQ(project.problems()[0].where, fieldCaption(c.field));
        // The field echoes the held text, not the project value, so the user still sees what they
        // typed.
        EXPECT_EQ(project.fieldText(c.field), c.text);
        // Put right, the entry is taken and nothing is held.
        project.enterText(c.field, QStringLiteral("10"));
        EXPECT_EQ(project.heldEntry(c.field), nullptr);
        EXPECT_TRUE(project.isCalculable());
    }
}

TEST_F(ServiceProjectTest, TheExistingServiceComesAndGoesWithItsEntries) {
    project.enterFlag(ProjectField::Existing, true);
    ASSERT_TRUE(p().existing);
    // Turning the existing service on gives it a rating of 100 before any rating is typed.
    EXPECT_EQ(p().existing->serviceRating, 100);
    type(ProjectField::MeasuredPeak, "6.2");
    EXPECT_EQ(p().existing->measuredPeakKva, 6.2);
    project.enterChoice(ProjectField::Record, 1);
    EXPECT_EQ(p().existing->record, editions::MeasuredRecord::ThirtyDays);
    // A rating of 0 is refused and held. Only the hold is checked here, not its reason.
    project.enterText(ProjectField::ExistingRating, QStringLiteral("0"));
    EXPECT_NE(project.heldEntry(ProjectField::ExistingRating), nullptr);

    project.enterFlag(ProjectField::Existing, false);
    EXPECT_FALSE(p().existing);
    // The held rating goes with the existing service, so the project is calculable again.
    EXPECT_TRUE(project.isCalculable());
    // A single undo brings back the whole existing service, including the peak and record entered
    // before it was switched off.
    project.undoStack().undo();
    ASSERT_TRUE(p().existing);
    EXPECT_EQ(p().existing->measuredPeakKva, 6.2);
    EXPECT_EQ(p().existing->record, editions::MeasuredRecord::ThirtyDays);

    // An empty peak is no peak.
    project.endTyping();
    project.enterText(ProjectField::MeasuredPeak, QString());
    // Unlike an empty floor area, which is held as "must be given", an empty peak empties the
    // optional value and holds nothing.
    EXPECT_FALSE(p().existing->measuredPeakKva);
    EXPECT_EQ(project.heldEntry(ProjectField::MeasuredPeak), nullptr);
}

TEST_F(ServiceProjectTest, ChoicesAndCountsAreEditsOfTheirOwn) {
    project.enterChoice(ProjectField::Edition, 0);
    EXPECT_EQ(p().edition, editions::Edition::Nec2017);
    project.enterCount(ProjectField::SmallApplianceCircuits, 3);
    EXPECT_EQ(p().smallApplianceCircuits, 3);
    EXPECT_EQ(project.undoStack().count(), 2);
    project.undoStack().undo();
    project.undoStack().undo();
    // Undoing both commands gives a project equal to a default one, so the fixture's initial
    // project is Project{}.
    EXPECT_EQ(p(), Project{});
}

TEST_F(ServiceProjectTest, LoadCellsTakeTheirValuesAndARatingWithItsUnit) {
    // addLoad returns a reason only when it refuses, so an empty result means the row was
    // appended. The index -1 appends at the end.
    ASSERT_FALSE(model().addLoad(-1));
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(p().loads[0].kind, LoadKind::Appliance);
    EXPECT_TRUE(model().setData(cell(0, LoadTableModel::Kind), kindRow(LoadKind::EvCharger)));
    EXPECT_TRUE(model().setData(cell(0, LoadTableModel::Name), QStringLiteral("EV charger")));
    // A rating in amps is converted to VA: 48 A gives 11,520, so 240 VA per amp. The cell then
    // shows the converted VA.
    EXPECT_TRUE(model().setData(cell(0, LoadTableModel::Rating), QStringLiteral("48 A")));
    EXPECT_TRUE(model().setData(cell(0, LoadTableModel::New), Qt::Checked, Qt::CheckStateRole));
    const Load& l = p().loads[0];
    EXPECT_EQ(l.kind, LoadKind::EvCharger);
    EXPECT_EQ(l.name, "EV charger");
    EXPECT_EQ(l.va, 11520);
    EXPECT_TRUE(l.isNew);
    EXPECT_EQ(cell(0, LoadTableModel::Rating).data().toString(), "11,520");
    EXPECT_EQ(cell(0, LoadTableModel::Kind).data().toString(), "EV charger (EVSE)");
    // One command each for the add, kind, name, rating and new flag.
    EXPECT_EQ(project.undoStack().count(), 5);

    // Every edit undone, one at a time, back to the empty project.
    for (int i = 0; i < 5; ++i)
        project.undoStack().undo();
    EXPECT_EQ(p(), Project{});
    for (int i = 0; i < 5; ++i)
        project.undoStack().redo();
    EXPECT_EQ(p().loads[0].va, 11520);
}

// The columns that apply depend on the kind. A heat pump takes supplementary VA and interlock but
// has no Motor box, so that cell has no check state and refuses edits.
TEST_F(ServiceProjectTest,
       FieldsThatMeanNothingForTheKindAreNotShownNorEditableAndGoWithAKindChange) {
    model().addLoad(-1);
    model().setData(cell(0, LoadTableModel::Kind), kindRow(LoadKind::HeatPump));
    model().setData(cell(0, LoadTableModel::Rating), QStringLiteral("5760"));
    // "15 kW" is taken as 15000 VA.
    model().setData(cell(0, LoadTableModel::SupplementaryVa), QStringLiteral("15 kW"));
    model().setData(cell(0, LoadTableModel::Interlocked), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(p().loads[0].supplementaryVa, 15000);
    EXPECT_TRUE(p().loads[0].interlocked);
    EXPECT_FALSE(model().flags(cell(0, LoadTableModel::Motor)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(cell(0, LoadTableModel::Motor).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model().setData(cell(0, LoadTableModel::Motor), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model().flags(cell(0, LoadTableModel::SupplementaryVa)) & Qt::ItemIsEditable);

    // Changing the kind clears the fields the new kind does not use but keeps the rating. A single
    // undo restores all three, so the change is one command.
    model().setData(cell(0, LoadTableModel::Kind), kindRow(LoadKind::Cooling));
    EXPECT_EQ(p().loads[0].supplementaryVa, 0);
    EXPECT_FALSE(p().loads[0].interlocked);
    EXPECT_EQ(p().loads[0].va, 5760);
    EXPECT_FALSE(cell(0, LoadTableModel::SupplementaryVa).data().isValid());
    project.undoStack().undo();
    EXPECT_EQ(p().loads[0].kind, LoadKind::HeatPump);
    EXPECT_EQ(p().loads[0].supplementaryVa, 15000);
    EXPECT_TRUE(p().loads[0].interlocked);
}

// A refused cell edit still returns true, so the view accepts it. The project keeps 4500 and
// pushes no command. The cell shows the typed text, a tooltip with the reason and a background
// mark.
TEST_F(ServiceProjectTest, ABadCellIsHeldMarkedAndSaysWhyUntilPutRight) {
    model().addLoad(-1);
    model().setData(cell(0, LoadTableModel::Rating), QStringLiteral("4500"));
    const auto commands = project.undoStack().count();
    const struct {
        int column;
        QString text;
        const char* why;
    } cases[] = {
        {LoadTableModel::Rating, QStringLiteral("12 kQ"), "7.2 kW"},
        {LoadTableModel::Rating, QStringLiteral("2,000 kW"),
         "must be a number from 0 to 1,000,000"},
        {LoadTableModel::Name, QString(61, QLatin1Char('n')), "at most 60 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_TRUE(model().setData(cell(0, c.column), c.text));
        EXPECT_EQ(p().loads[0].va, 4500);
        EXPECT_EQ(project.undoStack().count(), commands);
        EXPECT_FALSE(project.isCalculable());
        const QModelIndex i = cell(0, c.column);
        EXPECT_EQ(i.data().toString(), c.text);
        EXPECT_TRUE(i.data(Qt::ToolTipRole).toString().contains(QLatin1String(c.why)))
            << i.data(Qt::ToolTipRole).toString().toStdString();
        EXPECT_TRUE(i.data(Qt::BackgroundRole).isValid());
        const auto problems = project.problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].row, 0);
        EXPECT_EQ(problems[0].column, c.column);
        EXPECT_TRUE(problems[0].where.startsWith(QStringLiteral("Load 1")));
        // Escaped back to what the project holds.
        model().setData(i, c.column == LoadTableModel::Name ? QString() : QStringLiteral("4,500"));
        EXPECT_TRUE(project.isCalculable());
        EXPECT_FALSE(i.data(Qt::BackgroundRole).isValid());
    }
}

TEST_F(ServiceProjectTest, HeldCellsMoveWithTheirRows) {
    for (int i = 0; i < 3; ++i)
        model().addLoad(-1);
    model().setData(cell(1, LoadTableModel::Rating), QStringLiteral("bad"));
    // Row 1 moves up to row 0, and its held rating moves with it.
    model().moveLoad(1, -1);
    EXPECT_NE(model().heldEntry(0, LoadTableModel::Rating), nullptr);
    EXPECT_EQ(model().heldEntry(1, LoadTableModel::Rating), nullptr);
    // Row 0 is not removed, so it keeps its held entry.
    model().removeLoads({1, 2});
    EXPECT_EQ(model().rowCount(), 1);
    EXPECT_NE(model().heldEntry(0, LoadTableModel::Rating), nullptr);
    model().removeLoads({0});
    // Removing the row drops its hold, so nothing blocks calculation.
    EXPECT_TRUE(project.isCalculable());
}

TEST_F(ServiceProjectTest, RowsAddedDuplicatedRemovedAndMovedComeBackByUndo) {
    for (const char* name : {"A", "B", "C", "D"}) {
        model().addLoad(-1);
        model().setData(cell(model().rowCount() - 1, LoadTableModel::Name),
                        QString::fromLatin1(name));
    }
    const auto names = [&] {
        std::string s;
        for (const Load& l : p().loads)
            s += l.name;
        return s;
    };
    ASSERT_EQ(names(), "ABCD");
    const Project four = p();

    // The repeated index 1 counts once, so two rows go in one command.
    model().removeLoads({3, 1, 1});
    EXPECT_EQ(names(), "AC");
    EXPECT_EQ(project.undoStack().undoText(), "Remove 2 loads");
    project.undoStack().undo();
    EXPECT_EQ(p(), four);

    // The copies of rows 0 and 2 go in as a block after the last selected row: ABC, then AC, then
    // D.
    model().duplicateLoads({0, 2});
    EXPECT_EQ(names(), "ABCACD");
    model().moveLoad(5, -1);
    EXPECT_EQ(names(), "ABCADC");
    // Moves past either end are refused, return false and push nothing, so they cost no undo.
    EXPECT_FALSE(model().moveLoad(0, -1));
    EXPECT_FALSE(model().moveLoad(5, +1));
    // Index 0 inserts after row 0. The new row has an empty name, which is why the name string is
    // unchanged while the row count reaches 7.
    model().addLoad(0);
    EXPECT_EQ(names(), "ABCADC");
    EXPECT_EQ(p().loads[1].name, "");
    EXPECT_EQ(model().rowCount(), 7);

    // Three undos reverse the add, the move and the duplicate. The two refused moves left nothing
    // on the stack.
    project.undoStack().undo();
    project.undoStack().undo();
    project.undoStack().undo();
    EXPECT_EQ(p(), four);
}

TEST_F(ServiceProjectTest, TheProjectsLimitsRefuseRowsAndKindsBeyondThem) {
    Project many;
    many.loads.resize(std::size_t(editions::limits::kLoads));
    // A project already at the 200-load limit: addLoad returns its reason instead of adding a row.
    project.replace(many);
    const auto why = model().addLoad(-1);
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->contains(QStringLiteral("at most 200 loads"))) << why->toStdString();
    EXPECT_EQ(model().rowCount(), editions::limits::kLoads);
    // Duplicating is refused too, since the returned optional holds a reason.
    EXPECT_TRUE(model().duplicateLoads({0}));

    Project cooks;
    cooks.loads.resize(std::size_t(editions::limits::kCookingAppliances) + 1);
    for (std::size_t i = 0; i < std::size_t(editions::limits::kCookingAppliances); ++i)
        cooks.loads[i].kind = LoadKind::Cooking;
    project.replace(cooks);
    const int last = editions::limits::kCookingAppliances;
    // The row past 25 cooking appliances cannot become one. The kind stays Appliance and the
    // choice is held under its caption with the reason.
    model().setData(cell(last, LoadTableModel::Kind), kindRow(LoadKind::Cooking));
    EXPECT_EQ(p().loads[std::size_t(last)].kind, LoadKind::Appliance);
    const HeldEntry* held = model().heldEntry(last, LoadTableModel::Kind);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->text, "Cooking appliance");
    EXPECT_TRUE(held->why.contains(QStringLiteral("at most 25 cooking appliances")));
}

TEST_F(ServiceProjectTest, ANewProjectEndsTheHistoryAndAConvertedOneStartsChanged) {
    type(ProjectField::FloorArea, "1200");
    project.enterText(ProjectField::GarageArea, QStringLiteral("x"));
    Project other;
    other.floorArea = 900;
    // replace clears the history and the held garage entry and sets the new data as the clean
    // state.
    project.replace(other);
    EXPECT_EQ(project.undoStack().count(), 0);
    EXPECT_FALSE(project.isChanged());
    EXPECT_TRUE(project.isCalculable());
    EXPECT_EQ(project.fieldText(ProjectField::FloorArea), "900");

    // Passing false keeps the history empty but leaves the project marked changed, so nothing can
    // be undone even though there is something to save.
    project.replace(other, false);
    EXPECT_TRUE(project.isChanged());
    EXPECT_FALSE(project.undoStack().canUndo());
}

} // namespace
} // namespace ampleton
