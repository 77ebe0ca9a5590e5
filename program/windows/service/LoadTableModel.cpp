#include "program/windows/service/LoadTableModel.h"

#include "program/core/editions/Format.h"
#include "program/core/editions/ServiceSize.h"
#include "program/windows/service/ProjectEdits_p.h"
#include "program/windows/service/RatingText.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QStyle>

#include <algorithm>

namespace ampleton {

using editions::Load;
using editions::LoadField;
using editions::LoadKind;

namespace {

QString qtext(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString number(double value) {
    return QString::fromStdString(editions::formatNumber(value));
}

// A held entry: dark text on a light red ground, readable in either palette.
const QColor kHeldText(0x9c, 0x00, 0x06);
const QColor kHeldGround(0xff, 0xe0, 0xe0);

// The key of a column's value, as validateProject names it after "loads[i].".
std::string_view columnKey(int column) {
    switch (column) {
    case LoadTableModel::Kind:
        return "kind";
    case LoadTableModel::Name:
        return "name";
    case LoadTableModel::Rating:
        return "va";
    default:
        if (const auto field = LoadTableModel::fieldOf(column))
            return nameOf(editions::kLoadFields, *field).key;
        return {};
    }
}

bool isFlag(int column) {
    return column == LoadTableModel::Motor || column == LoadTableModel::Interlocked ||
           column == LoadTableModel::OnLaundryCircuit || column == LoadTableModel::Continuous ||
           column == LoadTableModel::New;
}

bool* flagOf(Load& load, int column) {
    switch (column) {
    case LoadTableModel::Motor:
        return &load.motor;
    case LoadTableModel::Interlocked:
        return &load.interlocked;
    case LoadTableModel::OnLaundryCircuit:
        return &load.onLaundryCircuit;
    case LoadTableModel::Continuous:
        return &load.continuous;
    case LoadTableModel::New:
        return &load.isNew;
    default:
        return nullptr;
    }
}

QString columnCaption(int column) {
    switch (column) {
    case LoadTableModel::Kind:
        return QStringLiteral("Kind");
    case LoadTableModel::Name:
        return QStringLiteral("Name");
    case LoadTableModel::Rating:
        return QStringLiteral("Rating (VA)");
    case LoadTableModel::SupplementaryVa:
        return qtext(nameOf(editions::kLoadFields, LoadField::SupplementaryVa).caption) +
               QStringLiteral(" (VA)");
    default:
        if (const auto field = LoadTableModel::fieldOf(column))
            return qtext(nameOf(editions::kLoadFields, *field).caption);
        return {};
    }
}

QString columnHint(int column) {
    switch (column) {
    case LoadTableModel::Kind:
        return QStringLiteral("What the load is: it decides the rule that counts it.");
    case LoadTableModel::Name:
        return QStringLiteral("The load's name, as the report lists it.");
    case LoadTableModel::Rating:
        return qtext(kRatingSyntax) + QStringLiteral(". A heat pump: its compressor.");
    case LoadTableModel::Motor:
        return QStringLiteral("An appliance that is a motor load: the largest motor adds 25 % "
                              "(220.50, 430.24).");
    case LoadTableModel::Arrangement:
        return QStringLiteral("How fixed space heating is arranged; the Optional and Existing "
                              "methods count each arrangement differently (220.82(C)).");
    case LoadTableModel::SupplementaryVa:
        return QStringLiteral("A heat pump's supplementary (backup) heat. ") +
               qtext(kRatingSyntax) + QStringLiteral(".");
    case LoadTableModel::Interlocked:
        return QStringLiteral("A heat pump whose compressor cannot run while its supplementary "
                              "heat does.");
    case LoadTableModel::OnLaundryCircuit:
        return QStringLiteral("A dryer plugged into the laundry circuit (a 120 V heat-pump dryer): "
                              "that circuit's 1,500 VA covers it.");
    case LoadTableModel::Continuous:
        return QStringLiteral("Other lighting that runs three hours or more: the report says so "
                              "(230.42(A)(1)); the load counts the same.");
    case LoadTableModel::New:
        return QStringLiteral("Added to the existing dwelling: new heating or cooling selects "
                              "220.83(B), and 220.87 adds the new loads to the measured peak.");
    default:
        return {};
    }
}

} // namespace

Load withKind(Load load, LoadKind kind) {
    const Load defaults;
    load.kind = kind;
    const auto applies = [&](LoadField field) {
        return editions::loadFieldApplies(field, kind);
    };
    if (!applies(LoadField::Motor))
        load.motor = defaults.motor;
    if (!applies(LoadField::Arrangement))
        load.arrangement = defaults.arrangement;
    if (!applies(LoadField::SupplementaryVa))
        load.supplementaryVa = defaults.supplementaryVa;
    if (!applies(LoadField::Interlocked))
        load.interlocked = defaults.interlocked;
    if (!applies(LoadField::OnLaundryCircuit))
        load.onLaundryCircuit = defaults.onLaundryCircuit;
    if (!applies(LoadField::Continuous))
        load.continuous = defaults.continuous;
    return load;
}

LoadTableModel::LoadTableModel(ServiceProject& project)
    : project_(project), held_(project.project().loads.size()) {}

editions::Project& LoadTableModel::project() const {
    return project_.project_;
}

std::optional<LoadField> LoadTableModel::fieldOf(int column) {
    switch (column) {
    case Motor:
        return LoadField::Motor;
    case Arrangement:
        return LoadField::Arrangement;
    case SupplementaryVa:
        return LoadField::SupplementaryVa;
    case Interlocked:
        return LoadField::Interlocked;
    case OnLaundryCircuit:
        return LoadField::OnLaundryCircuit;
    case Continuous:
        return LoadField::Continuous;
    case New:
        return LoadField::New;
    default:
        return std::nullopt;
    }
}

bool LoadTableModel::applies(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return false;
    const auto field = fieldOf(column);
    return !field || editions::loadFieldApplies(*field, project().loads[std::size_t(row)].kind);
}

int LoadTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(project().loads.size());
}

int LoadTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LoadTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !applies(index.row(), index.column()))
        return {};
    const int row = index.row();
    const int column = index.column();
    const Load& load = project().loads[std::size_t(row)];
    const HeldEntry* held = heldEntry(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (held)
            return held->text;
        switch (column) {
        case Kind:
            if (role == Qt::EditRole)
                return int(std::find_if(editions::kLoadKinds.begin(), editions::kLoadKinds.end(),
                                        [&](const auto& k) { return k.code == load.kind; }) -
                           editions::kLoadKinds.begin());
            return qtext(nameOf(editions::kLoadKinds, load.kind).caption);
        case Name:
            return QString::fromStdString(load.name);
        case Rating:
            return number(load.va);
        case Arrangement:
            if (role == Qt::EditRole)
                return int(std::find_if(editions::kHeatingArrangements.begin(),
                                        editions::kHeatingArrangements.end(),
                                        [&](const auto& a) { return a.code == load.arrangement; }) -
                           editions::kHeatingArrangements.begin());
            return qtext(nameOf(editions::kHeatingArrangements, load.arrangement).caption);
        case SupplementaryVa:
            return number(load.supplementaryVa);
        default:
            return {};
        }
    case Qt::CheckStateRole:
        if (isFlag(column))
            return *flagOf(const_cast<Load&>(load), column) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        if (held)
            return held->why;
        if (column == Rating || column == SupplementaryVa) {
            const double va = column == Rating ? load.va : load.supplementaryVa;
            return QStringLiteral("%1 VA, %2 A at 240 V")
                .arg(number(va), number(va / editions::kServiceVolts));
        }
        return {};
    case Qt::ForegroundRole:
        return held ? QVariant(QBrush(kHeldText)) : QVariant();
    case Qt::DecorationRole:
        // A sign beside a held entry, seen also where the cell is selected.
        if (held && qobject_cast<QApplication*>(QCoreApplication::instance()))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::BackgroundRole:
        return held ? QVariant(QBrush(kHeldGround)) : QVariant();
    case Qt::TextAlignmentRole:
        if (column == Rating || column == SupplementaryVa)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant LoadTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole)
        return columnCaption(section);
    if (role == Qt::ToolTipRole)
        return columnHint(section);
    return {};
}

Qt::ItemFlags LoadTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!applies(index.row(), index.column()))
        return f;
    return f | (isFlag(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool LoadTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !applies(index.row(), index.column()))
        return false;
    const int row = index.row();
    const int column = index.column();
    Load load = project().loads[std::size_t(row)];
    if (role == Qt::CheckStateRole && isFlag(column)) {
        *flagOf(load, column) = value.toInt() == Qt::Checked;
        return setLoad(row, column, std::move(load), QString());
    }
    if (role != Qt::EditRole)
        return false;
    if (column == Kind || column == Arrangement) {
        bool ok = false;
        const int choice = value.toInt(&ok);
        if (column == Kind) {
            if (!ok || choice < 0 || choice >= int(editions::kLoadKinds.size()))
                return false;
            const auto& kind = editions::kLoadKinds[std::size_t(choice)];
            return setLoad(row, column, withKind(std::move(load), kind.code), qtext(kind.caption));
        }
        if (!ok || choice < 0 || choice >= int(editions::kHeatingArrangements.size()))
            return false;
        const auto& arrangement = editions::kHeatingArrangements[std::size_t(choice)];
        load.arrangement = arrangement.code;
        return setLoad(row, column, std::move(load), qtext(arrangement.caption));
    }
    return setText(index, value.toString());
}

bool LoadTableModel::setText(const QModelIndex& index, const QString& text) {
    const int row = index.row();
    const int column = index.column();
    Load load = project().loads[std::size_t(row)];
    if (column == Name) {
        load.name = text.toStdString();
        return setLoad(row, column, std::move(load), text);
    }
    if (column != Rating && column != SupplementaryVa)
        return false;
    // A heat pump without backup heat may leave it empty.
    const ReadNumber read = column == SupplementaryVa && text.trimmed().isEmpty()
                                ? ReadNumber(0.0)
                                : readRating(text.toStdString());
    if (const auto* why = std::get_if<std::string>(&read)) {
        hold(row, column, text, QString::fromStdString(*why));
        return true;
    }
    (column == Rating ? load.va : load.supplementaryVa) = std::get<double>(read);
    return setLoad(row, column, std::move(load), text);
}

bool LoadTableModel::setLoad(int row, int column, Load load, const QString& entry) {
    const Load& before = project().loads[std::size_t(row)];
    editions::Project trial = project();
    trial.loads[std::size_t(row)] = load;
    if (const auto why =
            ServiceProject::refusal(trial, editions::loadKey(row, columnKey(column)))) {
        hold(row, column, entry, *why);
        return true;
    }
    if (load == before) {
        // The entry came back to the value the project has.
        if (release(row, column))
            emit dataChanged(index(row, column), index(row, column));
        project_.heldChanged();
        return true;
    }
    const QString text =
        QStringLiteral("Change %1 of %2").arg(columnCaption(column), rowCaption(row));
    project_.undoStack().push(
        new SetLoadCommand(*this, row, column, before, std::move(load), text));
    return true;
}

QString LoadTableModel::rowCaption(int row) const {
    const std::string& name = project().loads[std::size_t(row)].name;
    QString caption = QStringLiteral("load %1").arg(row + 1);
    if (!name.empty())
        caption += QStringLiteral(" (%1)").arg(QString::fromStdString(name));
    return caption;
}

std::optional<QString> LoadTableModel::addLoad(int after) {
    const int row = after < 0 || after >= rowCount() ? rowCount() : after + 1;
    editions::Project trial = project();
    trial.loads.insert(trial.loads.begin() + row, Load{});
    if (const auto why = ServiceProject::refusal(trial, "loads"))
        return why;
    project_.undoStack().push(
        new InsertLoadsCommand(*this, row, {Load{}}, QStringLiteral("Add a load")));
    return std::nullopt;
}

std::optional<QString> LoadTableModel::duplicateLoads(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= rowCount(); }),
        rows.end());
    if (rows.empty())
        return std::nullopt;
    std::vector<Load> copies;
    for (const int r : rows)
        copies.push_back(project().loads[std::size_t(r)]);
    const int at = rows.back() + 1;
    editions::Project trial = project();
    trial.loads.insert(trial.loads.begin() + at, copies.begin(), copies.end());
    if (const auto why = ServiceProject::refusal(trial, "loads"))
        return why;
    const QString text = rows.size() == 1
                             ? QStringLiteral("Duplicate %1").arg(rowCaption(rows.front()))
                             : QStringLiteral("Duplicate %1 loads").arg(rows.size());
    project_.undoStack().push(new InsertLoadsCommand(*this, at, std::move(copies), text));
    return std::nullopt;
}

void LoadTableModel::removeLoads(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, Load>> removed;
    for (const int r : rows)
        if (r >= 0 && r < rowCount())
            removed.emplace_back(r, project().loads[std::size_t(r)]);
    if (removed.empty())
        return;
    const QString text = removed.size() == 1
                             ? QStringLiteral("Remove %1").arg(rowCaption(removed.front().first))
                             : QStringLiteral("Remove %1 loads").arg(removed.size());
    project_.undoStack().push(new RemoveLoadsCommand(*this, std::move(removed), text));
}

bool LoadTableModel::moveLoad(int row, int step) {
    const int to = row + step;
    if (row < 0 || row >= rowCount() || to < 0 || to >= rowCount() || step == 0)
        return false;
    const QString text =
        QStringLiteral("Move %1 %2").arg(rowCaption(row), step < 0 ? "up" : "down");
    project_.undoStack().push(new MoveLoadCommand(*this, row, to, text));
    return true;
}

const HeldEntry* LoadTableModel::heldEntry(int row, int column) const {
    if (row < 0 || row >= int(held_.size()))
        return nullptr;
    const auto& cells = held_[std::size_t(row)];
    const auto at = cells.find(column);
    return at == cells.end() ? nullptr : &at->second;
}

std::vector<EntryProblem> LoadTableModel::problems() const {
    std::vector<EntryProblem> out;
    for (int row = 0; row < int(held_.size()); ++row)
        for (const auto& [column, held] : held_[std::size_t(row)]) {
            QString where = rowCaption(row) + QStringLiteral(": ") + columnCaption(column);
            where[0] = where[0].toUpper();
            out.push_back({std::nullopt, row, column, where, held.why});
        }
    return out;
}

bool LoadTableModel::hasHeldEntries() const {
    return std::any_of(held_.begin(), held_.end(),
                       [](const auto& cells) { return !cells.empty(); });
}

void LoadTableModel::applyLoad(int row, const Load& load, int column) {
    project().loads[std::size_t(row)] = load;
    auto& cells = held_[std::size_t(row)];
    cells.erase(column);
    // Entries of fields that mean nothing for the load's kind go with them.
    std::erase_if(cells, [&](const auto& cell) { return !applies(row, cell.first); });
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void LoadTableModel::applyInsert(int row, const std::vector<Load>& loads) {
    if (loads.empty())
        return;
    beginInsertRows({}, row, row + int(loads.size()) - 1);
    auto& list = project().loads;
    list.insert(list.begin() + row, loads.begin(), loads.end());
    held_.insert(held_.begin() + row, loads.size(), {});
    endInsertRows();
}

void LoadTableModel::applyRemove(const std::vector<int>& rows) {
    // From the last, so that the rows before keep their numbers.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        beginRemoveRows({}, *r, *r);
        project().loads.erase(project().loads.begin() + *r);
        held_.erase(held_.begin() + *r);
        endRemoveRows();
    }
}

void LoadTableModel::applyMove(int from, int to) {
    if (from == to)
        return;
    // The destination counts rows as they stand before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    auto& list = project().loads;
    if (to > from) {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
        std::rotate(held_.begin() + from, held_.begin() + from + 1, held_.begin() + to + 1);
    } else {
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
        std::rotate(held_.begin() + to, held_.begin() + from, held_.begin() + from + 1);
    }
    endMoveRows();
}

void LoadTableModel::beginReplace() {
    beginResetModel();
}

void LoadTableModel::endReplace() {
    held_.assign(project().loads.size(), {});
    endResetModel();
}

void LoadTableModel::hold(int row, int column, const QString& text, const QString& why) {
    held_[std::size_t(row)][column] = {text, why};
    emit dataChanged(index(row, column), index(row, column));
    project_.heldChanged();
}

bool LoadTableModel::release(int row, int column) {
    return held_[std::size_t(row)].erase(column) > 0;
}

} // namespace ampleton
