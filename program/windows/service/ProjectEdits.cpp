/*
 * Carries out the undo commands of a service project. Each constructor stores the state before and
 * after the edit. Redo applies the after state and undo the before one: through
 * ServiceProject::applyFields for fields outside the loads, and through the LoadTableModel apply
 * methods for the load table. The commands change nothing themselves; the model or project changes
 * the data and tells the views.
 */
#include "program/windows/service/ProjectEdits_p.h"

#include "program/windows/service/LoadTableModel.h"

namespace ampleton {

using editions::Load;
using editions::Project;

// Returns a copy with the loads emptied, so two projects compare equal when every other field
// matches, whatever their loads.
Project fieldsOf(const Project& project) {
    Project fields = project;
    fields.loads.clear();
    return fields;
}

bool sameFields(const Project& a, const Project& b) {
    return fieldsOf(a) == fieldsOf(b);
}

SetFieldsCommand::SetFieldsCommand(ServiceProject& project, ProjectField field, Project before,
                                   Project after, bool typed)
    : QUndoCommand(QStringLiteral("Change %1").arg(fieldCaption(field))), project_(project),
      field_(field), before_(std::move(before)), after_(std::move(after)), typed_(typed),
      session_(project.typingSession()) {}

// QUndoStack calls this only when the next command has the same id, which is what the cast relies
// on. It merges only two typed edits of the same field within one typing session. The merged
// command keeps its own before and takes the newer after. If that brings the fields back to
// before, marking it obsolete lets the stack drop it.
bool SetFieldsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SetFieldsCommand*>(other);
    if (!typed_ || !next->typed_ || next->field_ != field_ || next->session_ != session_)
        return false;
    after_ = next->after_;
    setObsolete(sameFields(before_, after_));
    return true;
}

void SetFieldsCommand::redo() {
    project_.applyFields(after_, field_);
}

void SetFieldsCommand::undo() {
    project_.applyFields(before_, field_);
}

SetLoadCommand::SetLoadCommand(LoadTableModel& model, int row, int column, Load before, Load after,
                               const QString& text)
    : QUndoCommand(text), model_(model), row_(row), column_(column), before_(std::move(before)),
      after_(std::move(after)) {}

void SetLoadCommand::redo() {
    model_.applyLoad(row_, after_, column_);
}

void SetLoadCommand::undo() {
    model_.applyLoad(row_, before_, column_);
}

InsertLoadsCommand::InsertLoadsCommand(LoadTableModel& model, int row, std::vector<Load> loads,
                                       const QString& text)
    : QUndoCommand(text), model_(model), row_(row), loads_(std::move(loads)) {}

void InsertLoadsCommand::redo() {
    model_.applyInsert(row_, loads_);
}

// Takes back the block the redo put in: with row_ 3 and two loads, it removes rows 3 and 4.
void InsertLoadsCommand::undo() {
    std::vector<int> rows;
    for (int i = 0; i < int(loads_.size()); ++i)
        rows.push_back(row_ + i);
    model_.applyRemove(rows);
}

RemoveLoadsCommand::RemoveLoadsCommand(LoadTableModel& model,
                                       std::vector<std::pair<int, Load>> removed,
                                       const QString& text)
    : QUndoCommand(text), model_(model), removed_(std::move(removed)) {}

void RemoveLoadsCommand::redo() {
    std::vector<int> rows;
    for (const auto& [row, load] : removed_)
        rows.push_back(row);
    model_.applyRemove(rows);
}

void RemoveLoadsCommand::undo() {
    // Ascending: each row goes back where it was once the ones before it are back.
    for (const auto& [row, load] : removed_)
        model_.applyInsert(row, {load});
}

MoveLoadCommand::MoveLoadCommand(LoadTableModel& model, int from, int to, const QString& text)
    : QUndoCommand(text), model_(model), from_(from), to_(to) {}

void MoveLoadCommand::redo() {
    model_.applyMove(from_, to_);
}

// Moving from to_ back to from_ returns the load to its first row.
void MoveLoadCommand::undo() {
    model_.applyMove(to_, from_);
}

} // namespace ampleton
