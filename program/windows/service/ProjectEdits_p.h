#pragma once
// The edit commands of a service project, for its undo stack. Each keeps what it changes before
// and after, so that undo and redo put back exactly what was there.

#include "program/core/editions/Project.h"
#include "program/windows/service/ServiceProject.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

namespace ampleton {

class LoadTableModel;

// The fields outside the loads.
editions::Project fieldsOf(const editions::Project& project);
bool sameFields(const editions::Project& a, const editions::Project& b);

// One field outside the loads. Typing on in the same field merges into the previous command; a
// merge that comes back to where it started drops out of the history.
class SetFieldsCommand : public QUndoCommand {
public:
    SetFieldsCommand(ServiceProject& project, ProjectField field, editions::Project before,
                     editions::Project after, bool typed);
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    ServiceProject& project_;
    ProjectField field_;
    editions::Project before_, after_;
    bool typed_;
    int session_;
};

// One load's cell; the load is kept whole, as changing its kind resets other fields.
class SetLoadCommand : public QUndoCommand {
public:
    SetLoadCommand(LoadTableModel& model, int row, int column, editions::Load before,
                   editions::Load after, const QString& text);
    void redo() override;
    void undo() override;

private:
    LoadTableModel& model_;
    int row_, column_;
    editions::Load before_, after_;
};

// Loads added at `row` (Add, Duplicate).
class InsertLoadsCommand : public QUndoCommand {
public:
    InsertLoadsCommand(LoadTableModel& model, int row, std::vector<editions::Load> loads,
                       const QString& text);
    void redo() override;
    void undo() override;

private:
    LoadTableModel& model_;
    int row_;
    std::vector<editions::Load> loads_;
};

// Loads removed, by their rows in ascending order.
class RemoveLoadsCommand : public QUndoCommand {
public:
    RemoveLoadsCommand(LoadTableModel& model, std::vector<std::pair<int, editions::Load>> removed,
                       const QString& text);
    void redo() override;
    void undo() override;

private:
    LoadTableModel& model_;
    std::vector<std::pair<int, editions::Load>> removed_;
};

class MoveLoadCommand : public QUndoCommand {
public:
    MoveLoadCommand(LoadTableModel& model, int from, int to, const QString& text);
    void redo() override;
    void undo() override;

private:
    LoadTableModel& model_;
    int from_, to_;
};

} // namespace ampleton
