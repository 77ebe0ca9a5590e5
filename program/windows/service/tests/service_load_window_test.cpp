// The service load window driven as a person drives it: keys typed into its fields and cells,
// its menus' shortcuts, its file dialogs and questions answered by script.

#include "program/windows/service/ServiceLoadWindow.h"

#include "platform/com/Registry.h"
#include "platform/printer/Printer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/ModalWindow.h"
#include "platform/testing/PdfReadBack.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/reports/PermitReport.h"
#include "program/core/reports/ReportDate.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/windows/service/LoadTableModel.h"
#include "program/windows/service/ResultsPanel.h"
#include "program/windows/service/StepsPanel.h"

#include "program/windows/service/tests/QtPrinting.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ampleton {
namespace {

using editions::LoadKind;
using editions::Project;
using testsupport::press;
using testsupport::settle;
using testsupport::typeInto;

// Both are macros that must be defined when this file is compiled, naming folders of sample files;
// the tests join file names onto them, as in "/full.ampl".
const std::string kEditionsData = EDITIONS_TEST_DATA;
const std::string kDwellings = DWELLING_FIXTURES;

class ServiceWindowTest : public ::testing::Test {
protected:
    // The store is pointed at the temporary folder before the window opens, so the window reads
    // its preferences, such as the default edition, from an empty store.
    void SetUp() override {
        ASSERT_TRUE(store.isValid() && files.isValid());
        host::setSettingsStoreFolder(store.path());
        open();
    }
    void TearDown() override {
        // The window is destroyed while the store still points at the temporary folder, so nothing
        // it writes on the way out reaches any other folder.
        window.reset();
        host::setSettingsStoreFolder(QString());
    }
    void open() {
        // Assigning to the unique_ptr destroys any window already open, so calling open() again
        // gives a fresh window on the same store.
        window = std::make_unique<ServiceLoadWindow>();
        testsupport::showActive(*window);
    }

    QTableView* table() const { return window->loadTable; }
    LoadTableModel& model() const { return window->project().loads(); }
    const Project& project() const { return window->project().project(); }
    QString figure(int method, ResultsPanel::Figure f) const {
        // Method 0 is the Standard column and 1 the Optional column, as the tests below use them.
        return window->results->figure(method, f)->text();
    }
    QString file(const QString& name) const { return files.filePath(name); }

    void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(to, k, modifiers);
        // Each key is followed by settle, so queued events have run before the test checks
        // anything.
        settle();
    }
    // Tab into a field selects what it holds; typing replaces it.
    void retype(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        typeInto(field, text);
    }
    // F2 on the cell, the text typed over what it held, Enter.
    void editCell(int row, int column, const QString& text) {
        table()->setFocus();
        table()->setCurrentIndex(model().index(row, column));
        key(table(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // An ASSERT inside a void helper ends only the helper; the calling test goes on.
        ASSERT_NE(editor, nullptr) << "no editor at " << row << "," << column;
        editor->selectAll();
        typeInto(editor, text);
        key(editor, Qt::Key_Return);
    }
    // The list of the cell's editor searched by typing, then Enter.
    void chooseInCell(int row, int column, const QString& typed) {
        table()->setFocus();
        table()->setCurrentIndex(model().index(row, column));
        key(table(), Qt::Key_F2);
        // F2 opens the kind's list editor, and chooseInEditor types into it to search.
        chooseInEditor(typed);
    }
    void chooseInEditor(const QString& typed) {
        auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, typed);
        settle();
        key(editor, Qt::Key_Return);
    }
    // Insert in the table: a new row, its kind's list open.
    void addLoad(const QString& kind, const QString& name, const QString& rating) {
        table()->setFocus();
        // Insert adds a row and opens the list of its kind in that row's editor, so chooseInEditor
        // finds the list focused.
        key(table(), Qt::Key_Insert);
        const int row = table()->currentIndex().row();
        chooseInEditor(kind);
        editCell(row, LoadTableModel::Name, name);
        editCell(row, LoadTableModel::Rating, rating);
    }
    void typeAnnexD1a() {
        // 1,500 ft², a 12 kW range and a 5.5 kW dryer; the tests expect 18,600 VA by the Standard
        // method and 16,600 VA by the Optional.
        retype(window->floorArea, QStringLiteral("1500"));
        addLoad(QStringLiteral("Coo"), QStringLiteral("Range"), QStringLiteral("12 kW"));
        addLoad(QStringLiteral("Clo"), QStringLiteral("Dryer"), QStringLiteral("5.5 kW"));
    }

    testsupport::ApplicationFirst app;
    QTemporaryDir store, files;
    host::ScriptedDialogs dialogs;
    std::unique_ptr<ServiceLoadWindow> window;
};

TEST_F(ServiceWindowTest, AnnexD1aTypedInGivesItsResultOnScreen) {
    EXPECT_EQ(window->edition->currentText(), "NEC 2023");
    // A new project starts with two small-appliance circuits and one laundry circuit.
    EXPECT_EQ(window->smallApplianceCircuits->value(), 2);
    EXPECT_EQ(window->laundryCircuits->value(), 1);
    typeAnnexD1a();
    ASSERT_EQ(project().loads.size(), 2u);
    EXPECT_EQ(project().loads[0].kind, LoadKind::Cooking);
    EXPECT_EQ(project().loads[0].va, 12000);
    EXPECT_EQ(project().loads[1].kind, LoadKind::Dryer);
    EXPECT_EQ(project().loads[1].va, 5500);

    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "18,600 VA");
    EXPECT_EQ(figure(0, ResultsPanel::Amperes), "78 A");
    EXPECT_EQ(figure(0, ResultsPanel::Service), "100 A");
    EXPECT_EQ(figure(0, ResultsPanel::Copper), "4 AWG");
    EXPECT_EQ(figure(1, ResultsPanel::NetLoad), "16,600 VA");
    // Only the method with the smaller net load has a mark.
    EXPECT_TRUE(window->results->methodMark(0)->text().isEmpty());
    EXPECT_TRUE(window->results->methodMark(1)->text().contains("smaller"));
    EXPECT_EQ(window->results->title->text(), "Results by NEC 2023");

    // The Standard method's steps, with their sections; then the Optional method's.
    QTreeWidget* steps = window->stepsPanel->steps;
    ASSERT_GT(steps->topLevelItemCount(), 4);
    QStringList sections, vas;
    for (int i = 0; i < steps->topLevelItemCount(); ++i) {
        sections << steps->topLevelItem(i)->text(0);
        vas << steps->topLevelItem(i)->text(2);
    }
    EXPECT_TRUE(sections.contains("Table 220.45")) << sections.join('|').toStdString();
    EXPECT_TRUE(vas.contains("5,100 VA"));
    EXPECT_TRUE(vas.contains("18,600 VA"));
    window->stepsPanel->method->setFocus();
    // Down moves the list from its first trail, Standard, to the second, Optional.
    key(window->stepsPanel->method, Qt::Key_Down);
    EXPECT_EQ(window->stepsPanel->method->currentText(), "Optional method (220.82)");
    bool optional = false;
    for (int i = 0; i < steps->topLevelItemCount(); ++i)
        optional = optional || steps->topLevelItem(i)->text(0).startsWith("220.82");
    EXPECT_TRUE(optional);

    // One small-appliance circuit: the warning beside the results.
    EXPECT_FALSE(window->results->warnings->isVisible());
    window->smallApplianceCircuits->setFocus();
    // Down on the spin box takes the small-appliance circuits from 2 to 1. With 2 circuits the
    // general load is 9,000 VA, giving 3,000 + 35 % of 6,000 = 5,100 VA. One circuit less leaves
    // 4,575 VA, so the net load falls by 525 VA.
    key(window->smallApplianceCircuits, Qt::Key_Down);
    EXPECT_EQ(project().smallApplianceCircuits, 1);
    EXPECT_TRUE(window->results->warnings->isVisible());
    EXPECT_TRUE(window->results->warnings->text().contains("210.11(C)(1)"));
    // 7,500 VA of general load: 3,000 + 35 % of 4,500.
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "18,075 VA");
}

TEST_F(ServiceWindowTest, SwitchingTheEditionRecomputes) {
    typeAnnexD1a();
    retype(window->garageArea, QStringLiteral("500"));
    // 2023 counts the garage: 6,000 + 3,000 + 1,500 VA of general load, 5,625 VA after demand.
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "19,125 VA");
    EXPECT_EQ(figure(0, ResultsPanel::Amperes), "80 A");
    window->edition->setFocus();
    // Up moves to the previous edition, NEC 2020. It does not count the garage, so the net load
    // goes back to 18,600 VA.
    key(window->edition, Qt::Key_Up);
    EXPECT_EQ(project().edition, editions::Edition::Nec2020);
    EXPECT_EQ(window->results->title->text(), "Results by NEC 2020");
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "18,600 VA");
    EXPECT_EQ(figure(0, ResultsPanel::Amperes), "78 A");
    // An EV charger below 7,200 VA: 2020 counts its nameplate, 2023 at least 7,200 VA.
    addLoad(QStringLiteral("EV"), QStringLiteral("EVSE"), QStringLiteral("16 A"));
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "22,440 VA");
    window->edition->setFocus();
    key(window->edition, Qt::Key_Down);
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "26,325 VA");
    // Ctrl+Z pressed in the edition list takes back the edition change, so the undo stack is
    // reached from that control.
    key(window->edition, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project().edition, editions::Edition::Nec2020);
    EXPECT_EQ(window->edition->currentText(), "NEC 2020");
}

TEST_F(ServiceWindowTest, UndoAndRedoFromAFieldTakeBackTheProjectsEdits) {
    retype(window->floorArea, QStringLiteral("1500"));
    // Tab ends the typing of the floor area, so the name typed next becomes a separate undo step.
    press(window->floorArea, Qt::Key_Tab);
    typeInto(window->jobName, QStringLiteral("Oak Lane"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->actUndo->text(), "&Undo Change Job name");
    // The whole typed name goes in one undo, since all of its letters were one edit.
    key(window->jobName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->jobName->text(), "");
    EXPECT_EQ(project().job.name, "");
    key(window->jobName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->floorArea->text(), "0");
    // Back at the state the window opened with, the stack is clean again and the window is no
    // longer marked as changed.
    EXPECT_FALSE(window->isWindowModified());
    key(window->jobName, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->floorArea->text(), "1,500");
    // Ctrl+Shift+Z and Ctrl+Y both redo.
    key(window->jobName, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->jobName->text(), "Oak Lane");
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(ServiceWindowTest, ABadCellIsMarkedAndNothingIsComputedFromIt) {
    typeAnnexD1a();
    editCell(0, LoadTableModel::Rating, QStringLiteral("12 kQ"));
    // The refused text is held beside the project, which keeps the last rating it took.
    EXPECT_EQ(project().loads[0].va, 12000);
    const QModelIndex cell = model().index(0, LoadTableModel::Rating);
    EXPECT_EQ(cell.data().toString(), "12 kQ");
    EXPECT_TRUE(cell.data(Qt::ToolTipRole).toString().contains("7.2 kW"));
    EXPECT_TRUE(window->results->isOnHold());
    // While an entry is held the figures show a dash in place of a value.
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), QStringLiteral("\u2014"));
    EXPECT_TRUE(window->results->holdNotice->isVisible());
    EXPECT_TRUE(window->results->holdNotice->text().contains("1 entry is wrong"));
    QListWidget* problems = window->results->problems;
    ASSERT_TRUE(problems->isVisible());
    ASSERT_EQ(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith("Load 1 (Range): Rating (VA): "));

    // The problem leads to the cell.
    problems->setFocus();
    problems->setCurrentRow(0);
    // Enter on a problem moves the focus to the cell it names.
    key(problems, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), table());
    EXPECT_EQ(table()->currentIndex(), cell);

    // A field too: marked, with why, and the results still wait.
    typeInto(window->floorArea, QStringLiteral("x"));
    EXPECT_EQ(project().floorArea, 1500);
    EXPECT_TRUE(window->floorArea->toolTip().contains("must be a number"));
    EXPECT_EQ(window->floorArea->palette().color(QPalette::Base), QColor(0xff, 0xe0, 0xe0));
    EXPECT_EQ(problems->count(), 2);
    // Field problems come before cell problems, so the floor area is listed first.
    EXPECT_EQ(problems->item(0)->text().left(11), "Floor area:");
    press(window->floorArea, Qt::Key_Backspace);
    // With the x removed, the field's tooltip returns to the hint stored in its property, and the
    // mark's color goes.
    EXPECT_EQ(window->floorArea->toolTip(), window->floorArea->property("hint").toString());
    EXPECT_NE(window->floorArea->palette().color(QPalette::Base), QColor(0xff, 0xe0, 0xe0));

    // Correcting the only held cell ends the hold: the problem list hides and the figures return.
    editCell(0, LoadTableModel::Rating, QStringLiteral("12,000"));
    EXPECT_FALSE(window->results->isOnHold());
    EXPECT_FALSE(problems->isVisible());
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "18,600 VA");
}

TEST_F(ServiceWindowTest, DeleteRemovesTheRowAndTheOtherRowKeysWork) {
    typeAnnexD1a();
    addLoad(QStringLiteral("Ap"), QStringLiteral("Water heater"), QStringLiteral("4500"));
    ASSERT_EQ(project().loads.size(), 3u);
    table()->setFocus();
    table()->setCurrentIndex(model().index(1, LoadTableModel::Name));
    // Delete removes row 1, the dryer; the water heater moves up into row 1 and stays current.
    key(table(), Qt::Key_Delete);
    ASSERT_EQ(project().loads.size(), 2u);
    EXPECT_EQ(project().loads[1].name, "Water heater");
    EXPECT_EQ(table()->currentIndex().row(), 1);

    key(table(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(project().loads[0].name, "Water heater");
    EXPECT_EQ(table()->currentIndex().row(), 0);
    // Ctrl+D inserts a copy after the current row. The name edited at row 0 later reads "ater
    // heater", so Alt+Down next moves the copy at row 1, not the original at row 0.
    key(table(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(project().loads.size(), 3u);
    EXPECT_EQ(project().loads[1].name, "Water heater");
    key(table(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(project().loads[2].name, "Water heater");

    // Delete while a cell is edited deletes text, not the row.
    table()->setCurrentIndex(model().index(0, LoadTableModel::Name));
    key(table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_Home);
    // Delete inside the open editor removes the first letter of the name, not the row.
    key(editor, Qt::Key_Delete);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(project().loads.size(), 3u);
    EXPECT_EQ(project().loads[0].name, "ater heater");

    // Undone back to before the Delete: the dryer is where it was.
    for (int i = 0; i < 5; ++i)
        key(table(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(project().loads.size(), 3u);
    EXPECT_EQ(project().loads[1].name, "Dryer");
    EXPECT_EQ(project().loads[2].name, "Water heater");
}

TEST_F(ServiceWindowTest, SpaceTurnsACheckOnAndFieldsOfOtherKindsStayEmpty) {
    addLoad(QStringLiteral("Heat"), QStringLiteral("Heat pump"), QStringLiteral("24 A"));
    editCell(0, LoadTableModel::SupplementaryVa, QStringLiteral("10 kW"));
    table()->setCurrentIndex(model().index(0, LoadTableModel::Interlocked));
    // Space on a check cell switches it on.
    key(table(), Qt::Key_Space);
    EXPECT_TRUE(project().loads[0].interlocked);
    EXPECT_EQ(project().loads[0].supplementaryVa, 10000);
    table()->setCurrentIndex(model().index(0, LoadTableModel::Motor));
    key(table(), Qt::Key_Space);
    // The Motor column does not apply to this kind of load, so Space leaves it false.
    EXPECT_FALSE(project().loads[0].motor);
    // The New column is there for an existing dwelling only.
    EXPECT_TRUE(table()->isColumnHidden(LoadTableModel::New));
    window->existing->setFocus();
    key(window->existing, Qt::Key_Space);
    EXPECT_TRUE(project().existing);
    EXPECT_FALSE(table()->isColumnHidden(LoadTableModel::New));
}

TEST_F(ServiceWindowTest, EveryControlIsReachedByTab) {
    // A full sample project, so that every control is shown and enabled before Tab is tested.
    window->openFile(QString::fromStdString(kEditionsData + "/full.ampl"));
    table()->setCurrentIndex(model().index(1, 1));
    const QList<QWidget*> inputs = {window->edition,
                                    window->jobName,
                                    window->jobAddress,
                                    window->jobOwner,
                                    window->jobPermit,
                                    window->jobNotes,
                                    window->floorArea,
                                    window->garageArea,
                                    window->smallApplianceCircuits,
                                    window->laundryCircuits,
                                    window->existing,
                                    window->existingRating,
                                    window->measuredPeak,
                                    window->record,
                                    window->interval,
                                    window->renewables,
                                    table(),
                                    window->addButton,
                                    window->duplicateButton,
                                    window->removeButton,
                                    window->upButton,
                                    window->downButton,
                                    window->stepsPanel->method,
                                    window->stepsPanel->steps};
    // Tab from the first control until it comes round again: the controls it passed.
    const auto reachedByTab = [&](const QList<QWidget*>& wanted) {
        for (QWidget* w : wanted)
            EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        window->edition->setFocus();
        settle();
        QWidget* first = QApplication::focusWidget();
        EXPECT_EQ(first, window->edition);
        std::set<QWidget*> reached;
        // The limit of 200 keys ends the walk if the focus never comes back to the first control.
        for (int i = 0; i < 200; ++i) {
            QWidget* now = QApplication::focusWidget();
            if (!now)
                break;
            // A spin box's text is the spin box.
            for (QWidget* w = now; w; w = w->parentWidget())
                if (wanted.contains(w))
                    reached.insert(w);
            key(now, Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "Tab did not come round";
        return reached;
    };
    auto reached = reachedByTab(inputs);
    for (QWidget* w : inputs)
        EXPECT_TRUE(reached.count(w)) << "not reached by Tab: " << w->objectName().toStdString();

    // The problem list, while entries are wrong.
    typeInto(window->floorArea, QStringLiteral("x"));
    // The problem list only joins the Tab order once it is shown, which happens while the floor
    // area is wrong.
    reached = reachedByTab({window->results->problems});
    EXPECT_TRUE(reached.count(window->results->problems));
}

TEST_F(ServiceWindowTest, SavedReopenedAndTheTitleSaysWhichFileAndWhetherChanged) {
    // "[*]" is where the window's changed mark appears in the title.
    EXPECT_EQ(window->windowTitle(), "Untitled[*] - Service Load Calculation");
    EXPECT_FALSE(window->isWindowModified());
    typeAnnexD1a();
    typeInto(window->jobName, QStringLiteral("Oak Lane"));
    EXPECT_TRUE(window->isWindowModified());
    dialogs.fileAnswers = {file("oak")};
    // The name "oak" is given without an extension, and the save dialog's default extension makes
    // it oak.ampl.
    key(window->jobName, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].kind, host::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileDialogs[0].defaultExt, "ampl");
    EXPECT_EQ(window->fileName(), file("oak.ampl"));
    EXPECT_EQ(window->windowTitle(), "oak.ampl[*] - Service Load Calculation");
    EXPECT_FALSE(window->isWindowModified());
    const Project saved = project();

    // Ctrl+S again saves to the same file without asking.
    typeInto(window->jobOwner, QStringLiteral("Pat"));
    key(window->jobOwner, Qt::Key_S, Qt::ControlModifier);
    // A project that already has a file is saved with no second dialog.
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(window->isWindowModified());

    // A fresh window opening the saved file shows the same entries and results, is unchanged, and
    // puts the file first among the recent projects.
    open();
    EXPECT_TRUE(window->openFile(file("oak.ampl")));
    EXPECT_EQ(window->jobName->text(), "Oak Lane");
    EXPECT_EQ(window->jobOwner->text(), "Pat");
    EXPECT_EQ(window->floorArea->text(), "1,500");
    EXPECT_EQ(project().loads, saved.loads);
    EXPECT_EQ(figure(0, ResultsPanel::NetLoad), "18,600 VA");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(loadProjectPreferences().recentProjects.front(), file("oak.ampl").toStdString());
}

TEST_F(ServiceWindowTest, TheChangeQuestionBeforeClosingNewAndOpen) {
    retype(window->floorArea, QStringLiteral("1200"));
    // Cancel keeps the window and the project; No lets them go.
    dialogs.messageAnswers = {host::MsgAnswer::Cancel};
    // Cancel refuses the close. The same answer stops New, and it stops Open before any file
    // dialog appears.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Save changes to the new project?");
    EXPECT_EQ(dialogs.messages[0].buttons, host::MsgButtons::YesNoCancel);
    EXPECT_EQ(dialogs.messages[0].title, "Service Load Calculation");
    dialogs.messageAnswers = {host::MsgAnswer::Cancel};
    window->actNew->trigger();
    EXPECT_EQ(project().floorArea, 1200);
    dialogs.messageAnswers = {host::MsgAnswer::Cancel};
    window->actOpen->trigger();
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    // Yes saves first; a save cancelled in its dialog keeps the window.
    dialogs.messageAnswers = {host::MsgAnswer::Yes};
    // Yes followed by a cancelled save dialog also keeps the window open.
    dialogs.fileAnswers = {std::nullopt};
    EXPECT_FALSE(window->close());
    dialogs.messageAnswers = {host::MsgAnswer::Yes};
    dialogs.fileAnswers = {file("first.ampl")};
    window->actNew->trigger();
    EXPECT_EQ(project().floorArea, 0);
    EXPECT_FALSE(window->isWindowModified());
    // The file written by Yes is read back, to show the 1200 ft² project was saved before New
    // replaced it.
    auto read = editions::readProjectFile(file("first.ampl").toStdString());
    ASSERT_TRUE(std::holds_alternative<Project>(read));
    EXPECT_EQ(std::get<Project>(read).floorArea, 1200);

    // Nothing changed: no question.
    const auto asked = dialogs.messages.size();
    // An unchanged project closes without asking.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), asked);

    open();
    retype(window->floorArea, QStringLiteral("900"));
    dialogs.messageAnswers = {host::MsgAnswer::No};
    // No lets the changes go and the window closes.
    EXPECT_TRUE(window->close());
}

TEST_F(ServiceWindowTest, ADwellingOpensConvertedAndSaysOnceThatTheRulesDiffer) {
    dialogs.fileAnswers = {QString::fromStdString(kDwellings + "/worked.dwl")};
    // A dwelling file opens through the same Open command, and a single information message
    // explains that its rules differ from the project's edition.
    window->actOpen->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs[0].filter.contains("*.dwl"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, host::MsgIcon::Information);
    EXPECT_TRUE(dialogs.messages[0].text.contains("1996 rules"));
    EXPECT_TRUE(dialogs.messages[0].text.contains("NEC 2023"));
    EXPECT_EQ(window->floorArea->text(), "1,500");
    EXPECT_FALSE(project().loads.empty());
    EXPECT_FALSE(window->results->isOnHold());
    EXPECT_EQ(window->windowTitle(), "worked.dwl (converted)[*] - Service Load Calculation");
    // The converted project has no file of its own, so it starts as changed and has no file name.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->fileName().isEmpty());

    // Editing says nothing more; saving suggests the dwelling's name as a project.
    typeInto(window->jobName, QStringLiteral("Worked"));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    dialogs.fileAnswers = {file("worked.ampl")};
    EXPECT_TRUE(window->save());
    // Saving asks for a file, suggesting the dwelling's name with the project extension.
    EXPECT_TRUE(dialogs.fileDialogs.back().initialDir.endsWith("/worked.ampl"));
    EXPECT_EQ(window->windowTitle(), "worked.ampl[*] - Service Load Calculation");
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(ServiceWindowTest, AFileThatCannotBeReadSaysWhyAndLeavesTheProject) {
    retype(window->floorArea, QStringLiteral("700"));
    QFile bad(file("bad.ampl"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
                 "floorArea": 1000, "smallApplianceCircuits": 2, "laundryCircuits": 1,
                 "loads": [{"kind": "oven", "name": "Oven", "va": 3000}]})");
    bad.close();
    // The file is refused with the path of the entry it could not read, and the project being
    // edited keeps its 700 ft².
    EXPECT_FALSE(window->openFile(file("bad.ampl")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("bad.ampl cannot be opened."));
    EXPECT_TRUE(dialogs.messages[0].text.contains("loads[0].kind"));
    EXPECT_EQ(project().floorArea, 700);
}

TEST_F(ServiceWindowTest, ANewProjectTakesTheEditionOfThePreferences) {
    ProjectPreferences p;
    p.defaultEdition = editions::Edition::Nec2017;
    saveProjectPreferences(p);
    // Only a window opened after the preference is saved takes its edition, and it is not marked
    // as changed.
    open();
    EXPECT_EQ(window->edition->currentText(), "NEC 2017");
    EXPECT_EQ(project().edition, editions::Edition::Nec2017);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(ServiceWindowTest, RecentProjectsOpenFromTheMenu) {
    const QString path = QString::fromStdString(kEditionsData + "/annex-d2a.ampl");
    ProjectPreferences p;
    p.recentProjects = {path.toStdString()};
    saveProjectPreferences(p);
    // The menu is filled when it is about to show, each entry numbered with an access key.
    emit window->recentMenu->aboutToShow();
    ASSERT_EQ(window->recentMenu->actions().size(), 1);
    EXPECT_EQ(window->recentMenu->actions()[0]->text(), "&1 annex-d2a.ampl");
    window->recentMenu->actions()[0]->trigger();
    EXPECT_EQ(window->fileName(), path);
    EXPECT_EQ(figure(1, ResultsPanel::NetLoad), "21,480 VA");
    // 21,480 VA divided by 240 V is 89.5, shown as 90 A.
    EXPECT_EQ(figure(1, ResultsPanel::Amperes), "90 A");
}

TEST_F(ServiceWindowTest, AnExistingServiceIsCheckedBy220_83And220_87) {
    window->existing->setFocus();
    key(window->existing, Qt::Key_Space);
    retype(window->floorArea, QStringLiteral("1500"));
    addLoad(QStringLiteral("Heat"), QStringLiteral("Heat pump"), QStringLiteral("24 A"));
    table()->setCurrentIndex(model().index(0, LoadTableModel::New));
    key(table(), Qt::Key_Space);
    ASSERT_TRUE(project().loads[0].isNew);
    // Record stays disabled until a measured peak has been entered.
    EXPECT_FALSE(window->record->isEnabled());
    typeInto(window->measuredPeak, QStringLiteral("10"));
    EXPECT_TRUE(window->record->isEnabled());
    QLabel* existing = window->results->existingCheck;
    QLabel* measured = window->results->measuredCheck;
    EXPECT_TRUE(existing->isVisible());
    EXPECT_TRUE(existing->text().contains("220.83(B)")) << existing->text().toStdString();
    EXPECT_TRUE(existing->text().contains("fits the 100 A service"));
    // 125 % of 10 kVA + the new 5,760 VA: 18,260 VA, 76 A.
    EXPECT_TRUE(measured->text().contains("18,260 VA, 76 A")) << measured->text().toStdString();
    press(window->measuredPeak, Qt::Key_Backspace);
    press(window->measuredPeak, Qt::Key_Backspace);
    typeInto(window->measuredPeak, QStringLiteral("25"));
    EXPECT_TRUE(measured->text().contains("over the 100 A service by 54 A"))
        << measured->text().toStdString();
}

// The permit report of what the window shows, prepared by the preparer of the preferences.
TEST_F(ServiceWindowTest, ThePermitReportIsExportedPreviewedAndPrinted) {
    // The component from the library beside the test, printing on the built-in PDF printer only.
    QTemporaryDir registry;
    // The registry variable, the printer sources and the report date are global. The test sets
    // each one here and puts it back at its end.
    qputenv(com::kRegistryVariable, registry.path().toLocal8Bit());
    host::setPrinterSources(host::PrinterSources::PdfOnly);
    setReportDate(QDate(2026, 3, 5));
    ProjectPreferences preparer;
    preparer.preparer = "Pat Sparks";
    preparer.licenseNumber = "EC-12345";
    saveProjectPreferences(preparer);

    typeAnnexD1a();
    typeInto(window->jobName, QStringLiteral("Oak Lane"));
    for (QAction* a : {window->actPreview, window->actPrint, window->actExportPdf})
        EXPECT_TRUE(a->isEnabled());

    dialogs.fileAnswers = {file("oak")};
    // Ctrl+E exports a PDF. The dialog suggests a default file name, "oak" becomes oak.pdf, and
    // the report's text is read back from that file.
    key(window->jobName, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].defaultExt, "pdf");
    EXPECT_TRUE(dialogs.fileDialogs[0].initialDir.endsWith("/Service Load Calculation.pdf"));
    EXPECT_TRUE(dialogs.messages.empty());
    const auto pages = printertest::readPdf(file("oak.pdf"));
    ASSERT_FALSE(pages.empty());
    QString all;
    for (const auto& page : pages)
        all += page.text;
    for (const char* expected :
         {"Oak Lane", "NEC 2023", "18,600 VA", "78 A", "100 A", "Pat Sparks", "EC-12345"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    // The print job's window came and went; the window manager gives the focus back.
    testsupport::showActive(*window);
    window->jobName->setFocus();

    QString caption;
    {
        // NextModalWindow runs the given code on the next modal window, here the preview, whose
        // title must match permitReportTitle.
        testsupport::NextModalWindow preview([&](QWidget& shown) {
            caption = shown.windowTitle();
            shown.close();
        });
        key(window->jobName, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(preview.ran());
    }
    EXPECT_EQ(caption.toStdString(), permitReportTitle(project()));
    testsupport::showActive(*window);
    window->jobName->setFocus();

    ASSERT_TRUE(host::printer().select(QString::fromLatin1(host::kPdfPrinterName)));
    host::printer().setOutputFile(file("printed.pdf"));
    {
        // The print dialog is accepted with OK, and the output goes to printed.pdf, which must
        // have as many pages as the export.
        testsupport::NextModalWindow print(
            [](QWidget& shown) { testsupport::click(testsupport::button(shown, "OK")); });
        key(window->jobName, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(print.ran());
    }
    host::printer().setOutputFile({});
    const auto printed = printertest::readPdf(file("printed.pdf"));
    ASSERT_EQ(printed.size(), pages.size());
    EXPECT_TRUE(printed[0].text.contains("Oak Lane"));

    // Nothing is reported while an entry is wrong.
    typeInto(window->floorArea, QStringLiteral("x"));
    // A held entry disables preview, print and export alike.
    for (QAction* a : {window->actPreview, window->actPrint, window->actExportPdf})
        EXPECT_FALSE(a->isEnabled());

    setReportDate(std::nullopt);
    host::setPrinterSources(host::PrinterSources::All);
    qunsetenv(com::kRegistryVariable);
}

} // namespace
} // namespace ampleton
