#include "program/windows/service/LoadDelegates.h"

#include "program/windows/service/RatingText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ampleton {

ChoiceDelegate::ChoiceDelegate(QStringList captions, QObject* parent)
    : QStyledItemDelegate(parent), captions_(std::move(captions)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->addItems(captions_);
    // A choice made is a choice committed: the cell does not wait for Enter.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { emit const_cast<ChoiceDelegate*>(this)->commitData(combo); });
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant value = index.data(Qt::EditRole);
    bool ok = false;
    const int row = value.toInt(&ok);
    // A held entry is the caption that was chosen.
    combo->setCurrentIndex(ok ? row : captions_.indexOf(value.toString()));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const int row = static_cast<QComboBox*>(editor)->currentIndex();
    if (row >= 0)
        model->setData(index, row, Qt::EditRole);
}

QWidget* RatingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setPlaceholderText(QStringLiteral("VA, kW or A"));
    const QString hint = QString::fromUtf8(kRatingSyntax.data(), qsizetype(kRatingSyntax.size()));
    edit->setToolTip(hint);
    // Whether the text reads, shown while it is typed.
    connect(edit, &QLineEdit::textEdited, edit, [edit, hint](const QString& text) {
        const ReadNumber read = readRating(text.toStdString());
        const auto* why = std::get_if<std::string>(&read);
        QPalette p = edit->parentWidget() ? edit->parentWidget()->palette() : edit->palette();
        if (why && !text.trimmed().isEmpty()) {
            p.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
            p.setColor(QPalette::Text, QColor(0x9c, 0x00, 0x06));
            edit->setToolTip(QString::fromStdString(*why));
        } else {
            edit->setToolTip(hint);
        }
        edit->setPalette(p);
    });
    return edit;
}

void RatingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void RatingDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

namespace {

QRect checkRect(const QStyleOptionViewItem& option) {
    QStyleOptionButton box;
    box.rect = option.rect;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect indicator =
        style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
}

} // namespace

void FlagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The cell without its check, then the check in the middle.
    const QVariant state = index.data(Qt::CheckStateRole);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    if (!state.isValid())
        return;
    QStyleOptionButton box;
    box.rect = checkRect(option);
    box.state = option.state & ~QStyle::State_HasFocus;
    box.state |= state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

bool FlagDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Two clicks, each toggling on its release; the double click opens no editor.
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace ampleton
