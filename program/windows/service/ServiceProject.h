#pragma once
// The project a service load window edits: its one copy, the undo history of its edits, and what
// was typed that the project cannot take. Every edit is a command on the undo stack, and the
// stack's clean state says whether the project differs from its file.
//
// The project always passes validateProject: an entry that does not read as its field's value,
// or that the project would refuse, is held beside the project with the reason, and the
// calculation waits while any entry is held.

#include "program/core/editions/Project.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ampleton {

class LoadTableModel;

// The project's fields outside its loads.
enum class ProjectField {
    Edition,
    JobName,
    JobAddress,
    JobOwner,
    JobPermit,
    JobNotes,
    FloorArea,
    GarageArea,
    SmallApplianceCircuits,
    LaundryCircuits,
    Existing,
    ExistingRating,
    MeasuredPeak,
    Record,
    Interval,
    Renewables,
};

struct ProjectFieldName {
    ProjectField field;
    std::string_view key;   // as validateProject names it
    std::string_view label; // as the window shows it, '&' before its access key
    std::string_view unit;  // after the field, if any
};

inline constexpr std::array<ProjectFieldName, 16> kProjectFields = {{
    {ProjectField::Edition, "edition", "&Code edition", ""},
    {ProjectField::JobName, "job.name", "&Job name", ""},
    {ProjectField::JobAddress, "job.address", "&Address", ""},
    {ProjectField::JobOwner, "job.owner", "O&wner", ""},
    {ProjectField::JobPermit, "job.permit", "&Permit number", ""},
    {ProjectField::JobNotes, "job.notes", "&Notes", ""},
    {ProjectField::FloorArea, "floorArea", "F&loor area", "ft²"},
    {ProjectField::GarageArea, "garageArea", "Attached &garage", "ft²"},
    {ProjectField::SmallApplianceCircuits, "smallApplianceCircuits", "&Small-appliance circuits",
     ""},
    {ProjectField::LaundryCircuits, "laundryCircuits", "Laundr&y circuits", ""},
    {ProjectField::Existing, "existing", "E&xisting dwelling: check its service", ""},
    {ProjectField::ExistingRating, "existing.serviceRating", "Service &rating", "A"},
    {ProjectField::MeasuredPeak, "existing.measuredPeakKva", "&Measured peak", "kVA"},
    {ProjectField::Record, "existing.record", "Recor&d", ""},
    {ProjectField::Interval, "existing.interval", "&Interval", ""},
    {ProjectField::Renewables, "existing.renewables", "Solar, wind or peak sha&ving", ""},
}};

const ProjectFieldName& fieldName(ProjectField field);
// The label without its access key: "Floor area".
QString fieldCaption(ProjectField field);

// An entry the project cannot take: the text as typed and why.
struct HeldEntry {
    QString text;
    QString why;
    friend bool operator==(const HeldEntry&, const HeldEntry&) = default;
};

// One line of the problem area: a field, or a load's cell, and why its entry is held.
struct EntryProblem {
    std::optional<ProjectField> field; // none: the load's cell
    int row = -1;
    int column = -1;
    QString where; // "Floor area", "Load 3 (Range): Rating"
    QString why;
};

class ServiceProject : public QObject {
    Q_OBJECT
public:
    explicit ServiceProject(editions::Project project = {}, QObject* parent = nullptr);
    ~ServiceProject() override;

    const editions::Project& project() const { return project_; }
    QUndoStack& undoStack() { return undo_; }
    LoadTableModel& loads() { return *loads_; }
    const LoadTableModel& loads() const { return *loads_; }

    // New and Open: the project replaces the one edited; the history and every held entry go.
    // A project that has no file of its own yet (a converted dwelling) starts as changed.
    void replace(editions::Project project, bool saved = true);
    // Saved: the history's present state is the file's.
    void markSaved() { undo_.setClean(); }
    bool isChanged() const { return !undo_.isClean(); }

    // Entries of the fields outside the loads. A typed entry continues the previous edit of the
    // same field until endTyping, so that a word typed is undone at once.
    void enterText(ProjectField field, const QString& text);
    void enterCount(ProjectField field, int count);
    // Edition, record and interval: a row of their table (kEditions, kMeasuredRecords,
    // kDemandIntervals).
    void enterChoice(ProjectField field, int index);
    // Existing and renewables.
    void enterFlag(ProjectField field, bool on);
    void endTyping() { ++typingSession_; }

    // What a text field shows: its held entry, or the project's value.
    QString fieldText(ProjectField field) const;
    int fieldCount(ProjectField field) const;
    int fieldChoice(ProjectField field) const;
    bool fieldFlag(ProjectField field) const;
    const HeldEntry* heldEntry(ProjectField field) const;

    // Every held entry: the fields in their order, then the loads' cells by row and column.
    std::vector<EntryProblem> problems() const;
    // Nothing is held, so the project as shown is the project calculated.
    bool isCalculable() const;

    // Why the project would refuse `trial` at `key` (or as a whole, at "loads"), if it would.
    static std::optional<QString> refusal(const editions::Project& trial, std::string_view key);

    // For the edit commands: the fields outside the loads as `from` has them; the entry held for
    // `field` goes.
    void applyFields(const editions::Project& from, ProjectField field);
    int typingSession() const { return typingSession_; }
    // For the load model: something held changed.
    void heldChanged() { emit changed(); }

signals:
    // The fields outside the loads changed: by an edit, undo, redo or a new project.
    void fieldsChanged();
    // Anything of the project or of its held entries changed.
    void changed();

private:
    friend class LoadTableModel;
    template <class Change> void edit(ProjectField field, bool typed, Change&& change);
    void hold(ProjectField field, const QString& text, const QString& why);
    void release(ProjectField field);

    editions::Project project_;
    QUndoStack undo_;
    std::unique_ptr<LoadTableModel> loads_;
    std::map<ProjectField, HeldEntry> held_;
    int typingSession_ = 0;
};

} // namespace ampleton
