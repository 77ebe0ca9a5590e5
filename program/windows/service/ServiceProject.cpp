/*
 * Holds the project behind the service window and turns each entry outside the loads into a
 * checked change. An entry is tried on a trial copy of the fields and validated as a whole
 * project. A refused entry is kept as held text with its reason, while the project keeps its last
 * good value. An accepted change goes onto the undo stack with before and after copies, and
 * applyFields later installs those fields while keeping the current loads. Any held entry, here or
 * in the load model, makes the project not calculable, and every move of the undo index is
 * reported as changed.
 */
#include "program/windows/service/ServiceProject.h"

#include "program/core/editions/Format.h"
#include "program/windows/service/LoadTableModel.h"
#include "program/windows/service/ProjectEdits_p.h"
#include "program/windows/service/RatingText.h"

#include <algorithm>
#include <utility>

namespace ampleton {

using editions::Project;

namespace {

// Builds the string from pointer and length, so the view needs no terminating null.
QString qtext(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Null for every field but the five job texts; enterText and fieldText use that to tell text
// fields from number fields.
const std::string* jobText(const Project& p, ProjectField field) {
    switch (field) {
    case ProjectField::JobName:
        return &p.job.name;
    case ProjectField::JobAddress:
        return &p.job.address;
    case ProjectField::JobOwner:
        return &p.job.owner;
    case ProjectField::JobPermit:
        return &p.job.permit;
    case ProjectField::JobNotes:
        return &p.job.notes;
    default:
        return nullptr;
    }
}

// Reuses the const switch; casting the constness away is sound because p itself is not const.
std::string* jobText(Project& p, ProjectField field) {
    return const_cast<std::string*>(jobText(std::as_const(p), field));
}

// The number a field holds; none for a field that holds no number, or a measured peak left out.
std::optional<double> numberOf(const Project& p, ProjectField field) {
    // With no existing service a default one is read, so the existing rating and measured peak
    // give that default's values.
    const editions::ExistingService existing = p.existing.value_or(editions::ExistingService{});
    switch (field) {
    case ProjectField::FloorArea:
        return p.floorArea;
    case ProjectField::GarageArea:
        return p.garageArea;
    case ProjectField::ExistingRating:
        return existing.serviceRating;
    case ProjectField::MeasuredPeak:
        return existing.measuredPeakKva;
    default:
        return std::nullopt;
    }
}

} // namespace

// Searches the table linearly; a field not in it falls back to the first entry.
const ProjectFieldName& fieldName(ProjectField field) {
    for (const auto& name : kProjectFields)
        if (name.field == field)
            return name;
    return kProjectFields[0];
}

QString fieldCaption(ProjectField field) {
    // Drops the mnemonic ampersand, so a label "&Name" gives "Name".
    return qtext(fieldName(field).label).remove(QLatin1Char('&'));
}

ServiceProject::ServiceProject(Project project, QObject* parent)
    : QObject(parent), project_(std::move(project)),
      loads_(std::make_unique<LoadTableModel>(*this)) {
    // A push, undo, redo or clear each moves the stack's index, so this one connection reports
    // every committed change.
    connect(&undo_, &QUndoStack::indexChanged, this, [this] { emit changed(); });
}

ServiceProject::~ServiceProject() {
    // The commands refer to the load model: they go first, and nobody hears of it, as whoever
    // listens may be going too.
    undo_.blockSignals(true);
    undo_.clear();
}

// beginReplace and endReplace bracket the swap so the load model sees the whole change at once.
// Held entries belong to the old project and are dropped. After clear, resetClean marks the stack
// as never clean, so an unsaved (new or converted) project counts as changed until it is saved.
void ServiceProject::replace(Project project, bool saved) {
    loads_->beginReplace();
    project_ = std::move(project);
    held_.clear();
    loads_->endReplace();
    undo_.clear();
    if (!saved)
        undo_.resetClean();
    ++typingSession_;
    emit fieldsChanged();
    emit changed();
}

// Validates the whole trial project. It prefers the problem keyed to this field, then one about
// the loads list, then the first problem of any key. So a trial with a problem only elsewhere
// still refuses this entry.
std::optional<QString> ServiceProject::refusal(const Project& trial, std::string_view key) {
    const auto problems = editions::validateProject(trial);
    if (problems.empty())
        return std::nullopt;
    const auto at = std::find_if(problems.begin(), problems.end(),
                                 [&](const editions::ProjectProblem& p) { return p.key == key; });
    if (at != problems.end())
        return QString::fromStdString(at->message);
    // A limit of the whole list, such as the number of cooking appliances.
    const auto list =
        std::find_if(problems.begin(), problems.end(),
                     [](const editions::ProjectProblem& p) { return p.key == "loads"; });
    return QString::fromStdString(list != problems.end() ? list->message : problems.front().text());
}

// An entry that leaves the fields as they are pushes nothing and only drops any held text for the
// field. This is the case when a held entry is retyped back to the stored value.
template <class Change> void ServiceProject::edit(ProjectField field, bool typed, Change&& change) {
    Project trial = fieldsOf(project_);
    change(trial);
    if (sameFields(trial, project_)) {
        release(field);
        return;
    }
    undo_.push(new SetFieldsCommand(*this, field, fieldsOf(project_), std::move(trial), typed));
}

void ServiceProject::enterText(ProjectField field, const QString& text) {
    Project trial = fieldsOf(project_);
    // The text is checked on the trial before anything is committed; edit then applies it again to
    // a fresh copy.
    if (std::string* value = jobText(trial, field)) {
        *value = text.toStdString();
        if (const auto why = refusal(trial, fieldName(field).key))
            return hold(field, text, *why);
        return edit(field, true, [&](Project& p) { *jobText(p, field) = text.toStdString(); });
    }
    // An empty measured peak means left out rather than unreadable; with no existing service
    // nothing changes, and edit only releases the hold.
    if (field == ProjectField::MeasuredPeak && text.trimmed().isEmpty())
        return edit(field, true, [](Project& p) {
            if (p.existing)
                p.existing->measuredPeakKva.reset();
        });
    // readNumber gives either a double or an error message; the message becomes the held reason.
    const ReadNumber read = readNumber(text.toStdString());
    if (const auto* why = std::get_if<std::string>(&read))
        return hold(field, text, QString::fromStdString(*why));
    const double value = std::get<double>(read);
    const auto set = [field, value](Project& p) {
        switch (field) {
        case ProjectField::FloorArea:
            p.floorArea = value;
            break;
        case ProjectField::GarageArea:
            p.garageArea = value;
            break;
        case ProjectField::ExistingRating:
            // The existing fields apply only while an existing service is on; otherwise the trial
            // equals the project, and edit just releases the hold.
            if (p.existing)
                p.existing->serviceRating = value;
            break;
        case ProjectField::MeasuredPeak:
            if (p.existing)
                p.existing->measuredPeakKva = value;
            break;
        default:
            break;
        }
    };
    set(trial);
    // A readable number can still be refused by the project-wide validation.
    if (const auto why = refusal(trial, fieldName(field).key))
        return hold(field, text, *why);
    edit(field, true, set);
}

// Counts are not validated here, and any field other than small appliance circuits writes the
// laundry count.
void ServiceProject::enterCount(ProjectField field, int count) {
    edit(field, true, [&](Project& p) {
        (field == ProjectField::SmallApplianceCircuits ? p.smallApplianceCircuits
                                                       : p.laundryCircuits) = count;
    });
}

// A negative index (no selection) is ignored. An index past its table leaves the fields unchanged,
// so edit pushes nothing. Choices are pushed as untyped.
void ServiceProject::enterChoice(ProjectField field, int index) {
    if (index < 0)
        return;
    edit(field, false, [&](Project& p) {
        const auto i = std::size_t(index);
        if (field == ProjectField::Edition && i < editions::kEditions.size())
            p.edition = editions::kEditions[i];
        else if (field == ProjectField::Record && p.existing &&
                 i < editions::kMeasuredRecords.size())
            p.existing->record = editions::kMeasuredRecords[i].code;
        else if (field == ProjectField::Interval && p.existing &&
                 i < editions::kDemandIntervals.size())
            p.existing->interval = editions::kDemandIntervals[i].code;
    });
}

void ServiceProject::enterFlag(ProjectField field, bool on) {
    edit(field, false, [&](Project& p) {
        // Turning it on keeps an existing service that is already there. Turning it off drops the
        // whole service, and applyFields then drops the held rating and peak.
        if (field == ProjectField::Existing) {
            if (on && !p.existing)
                p.existing.emplace();
            else if (!on)
                p.existing.reset();
        } else if (field == ProjectField::Renewables && p.existing) {
            p.existing->renewables = on;
        }
    });
}

QString ServiceProject::fieldText(ProjectField field) const {
    // Held text wins, so a refused entry keeps showing what was typed rather than the stored
    // value.
    if (const HeldEntry* held = heldEntry(field))
        return held->text;
    if (const std::string* value = jobText(project_, field))
        return QString::fromStdString(*value);
    const auto number = numberOf(project_, field);
    // A left-out number shows as empty text.
    return number ? QString::fromStdString(editions::formatNumber(*number)) : QString();
}

int ServiceProject::fieldCount(ProjectField field) const {
    return field == ProjectField::SmallApplianceCircuits ? project_.smallApplianceCircuits
                                                         : project_.laundryCircuits;
}

int ServiceProject::fieldChoice(ProjectField field) const {
    const editions::ExistingService existing =
        project_.existing.value_or(editions::ExistingService{});
    // A code not in its table maps to the first choice.
    const auto indexIn = [](const auto& table, auto code) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].code == code)
                return int(i);
        return 0;
    };
    switch (field) {
    case ProjectField::Edition: {
        const auto at =
            std::find(editions::kEditions.begin(), editions::kEditions.end(), project_.edition);
        return int(at - editions::kEditions.begin());
    }
    case ProjectField::Record:
        return indexIn(editions::kMeasuredRecords, existing.record);
    case ProjectField::Interval:
        return indexIn(editions::kDemandIntervals, existing.interval);
    default:
        return 0;
    }
}

bool ServiceProject::fieldFlag(ProjectField field) const {
    if (field == ProjectField::Existing)
        return project_.existing.has_value();
    // Renewables reads false while there is no existing service.
    return field == ProjectField::Renewables && project_.existing && project_.existing->renewables;
}

const HeldEntry* ServiceProject::heldEntry(ProjectField field) const {
    const auto at = held_.find(field);
    return at == held_.end() ? nullptr : &at->second;
}

// Lists field problems in kProjectFields order, followed by those of the load model.
std::vector<EntryProblem> ServiceProject::problems() const {
    std::vector<EntryProblem> out;
    for (const auto& name : kProjectFields)
        if (const HeldEntry* held = heldEntry(name.field))
            out.push_back({name.field, -1, -1, fieldCaption(name.field), held->why});
    for (EntryProblem& p : loads_->problems())
        out.push_back(std::move(p));
    return out;
}

bool ServiceProject::isCalculable() const {
    // Calculable only when no field and no load cell holds refused text.
    return held_.empty() && !loads_->hasHeldEntries();
}

void ServiceProject::applyFields(const Project& from, ProjectField field) {
    // Keeps the current loads, so restoring a field copy from the stack never undoes load edits
    // made in between.
    std::vector<editions::Load> loads = std::move(project_.loads);
    project_ = from;
    project_.loads = std::move(loads);
    // The applied value replaces whatever text was held for this field.
    held_.erase(field);
    // The existing service's entries go with it.
    if (!project_.existing)
        for (const ProjectField f : {ProjectField::ExistingRating, ProjectField::MeasuredPeak})
            held_.erase(f);
    // The stack's index change that follows says the project changed.
    emit fieldsChanged();
}

void ServiceProject::hold(ProjectField field, const QString& text, const QString& why) {
    // Overwrites any earlier held text for the field. It emits changed without touching the
    // project, so the refusal can be shown.
    held_[field] = {text, why};
    emit changed();
}

void ServiceProject::release(ProjectField field) {
    // Emits only when something was actually held.
    if (held_.erase(field) > 0)
        emit changed();
}

} // namespace ampleton
