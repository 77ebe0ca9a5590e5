#pragma once
// The loads of a service project as a table: one row a load, one column a field. It reads and
// edits the project's own list; every edit is a command on the project's undo stack. A cell whose
// entry the project cannot take holds it, shown in the cell with the reason.

#include "program/core/editions/Project.h"
#include "program/windows/service/ServiceProject.h"

#include <QAbstractTableModel>

#include <map>
#include <optional>
#include <vector>

namespace ampleton {

class LoadTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Kind,
        Name,
        Rating,
        Motor,
        Arrangement,
        SupplementaryVa,
        Interlocked,
        OnLaundryCircuit,
        Continuous,
        New,
        ColumnCount
    };

    explicit LoadTableModel(ServiceProject& project);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Kind and arrangement take a row of their table (int); name, rating and supplementary heat
    // take text; the flags take Qt::CheckStateRole. An entry the project cannot take is held.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The field of a column beyond kind, name and rating.
    static std::optional<editions::LoadField> fieldOf(int column);
    // Whether the cell means something for its load's kind.
    bool applies(int row, int column) const;

    // Row edits, one command each. Each returns why it was refused, if it was.
    // A new appliance after `row` (at the end for -1).
    std::optional<QString> addLoad(int after);
    // Copies of the rows after the last of them.
    std::optional<QString> duplicateLoads(std::vector<int> rows);
    void removeLoads(std::vector<int> rows);
    // One row up (-1) or down (+1); false at the end of the table.
    bool moveLoad(int row, int step);

    const HeldEntry* heldEntry(int row, int column) const;
    // Every held cell, by row and column.
    std::vector<EntryProblem> problems() const;
    bool hasHeldEntries() const;

    // For the edit commands: change the project's list and tell the views.
    void applyLoad(int row, const editions::Load& load, int column);
    void applyInsert(int row, const std::vector<editions::Load>& loads);
    void applyRemove(const std::vector<int>& rows);
    void applyMove(int from, int to);
    // For a new project: everything is new, nothing is held.
    void beginReplace();
    void endReplace();

private:
    editions::Project& project() const;
    QString rowCaption(int row) const;
    bool setText(const QModelIndex& index, const QString& text);
    bool setLoad(int row, int column, editions::Load load, const QString& entry);
    void hold(int row, int column, const QString& text, const QString& why);
    bool release(int row, int column);

    ServiceProject& project_;
    // Held entries of each row, by column; as many rows as the project has loads.
    std::vector<std::map<int, HeldEntry>> held_;
};

// A load of that kind, the fields that mean nothing for it back at their defaults.
editions::Load withKind(editions::Load load, editions::LoadKind kind);

} // namespace ampleton
