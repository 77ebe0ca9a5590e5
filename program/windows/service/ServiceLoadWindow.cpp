/*
 * Edits one service load project in a main window: job, dwelling and existing-service fields, a
 * table of loads, the results and the calculation steps. Controls send user edits into project_
 * with enterText, enterChoice, enterCount and enterFlag. The project's fieldsChanged runs
 * refreshFields, which writes values back without feeding them in again; its changed signal runs
 * projectChanged, which recalculates only when no entry is wrong. controls_ maps each ProjectField
 * to its control and serves refreshing, held marks and problem navigation. File and report
 * commands, defined elsewhere, share project_, fileName_ and convertedFrom_.
 */
#include "program/windows/service/ServiceLoadWindow.h"

#include "platform/help/WinHelp.h"
#include "program/core/editions/Calculation.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/windows/main/Help.h"
#include "program/windows/service/LoadDelegates.h"
#include "program/windows/service/LoadTableModel.h"
#include "program/windows/service/ProjectPreferencesDialog.h"
#include "program/windows/service/ProjectStartPanel.h"
#include "program/windows/service/RatingText.h"
#include "program/windows/service/ResultsPanel.h"
#include "program/windows/service/StepsPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ampleton {

using editions::Project;

namespace {

// Uses the view's explicit length, so the text does not need a terminating null.
QString qtext(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Keeps each field's hint on its line edit, so markHeld can put it back as the tooltip once the
// entry is no longer held.
const char* const kHintProperty = "hint";

// Field hints, where the label alone leaves something to say.
QString hintOf(ProjectField field) {
    // A field without a case gets an empty hint and so an empty tooltip.
    switch (field) {
    case ProjectField::Edition:
        return QStringLiteral("The NEC edition the jurisdiction has adopted; every result follows "
                              "it.");
    case ProjectField::FloorArea:
        return QStringLiteral("The dwelling's floor area by its outside dimensions, without open "
                              "porches and unfinished spaces; 3 VA per ft².");
    case ProjectField::GarageArea:
        return QStringLiteral("Attached garages. NEC 2023 counts them in the general lighting "
                              "load of the Standard method; 2017 and 2020 do not.");
    case ProjectField::SmallApplianceCircuits:
        return QStringLiteral("20-ampere small-appliance branch circuits, 1,500 VA each "
                              "(220.52(A)); at least two (210.11(C)(1)).");
    case ProjectField::LaundryCircuits:
        return QStringLiteral("Laundry branch circuits, 1,500 VA each (220.52(B)); at least one "
                              "(210.11(C)(2)).");
    case ProjectField::Existing:
        return QStringLiteral("An existing dwelling: 220.83 and, with a measured peak, 220.87 "
                              "are checked against its service.");
    case ProjectField::ExistingRating:
        return QStringLiteral("The existing service's rating in amperes.");
    case ProjectField::MeasuredPeak:
        return QStringLiteral("The highest demand measured (kVA; kW counts as kVA), for 220.87. "
                              "Leave it empty when there is none.");
    case ProjectField::Record:
        return QStringLiteral("Where the peak comes from: a year of the utility's demand data, "
                              "or a 30-day recording.");
    case ProjectField::Interval:
        return QStringLiteral("The demand interval of the data; hourly data understates a "
                              "15-minute peak.");
    case ProjectField::Renewables:
        return QStringLiteral("The service has solar or wind generation, or peak shaving, which "
                              "bars 220.87 in part (2017, 2020) or whole (2023).");
    default:
        return {};
    }
}

// The free-text fields: compared exactly by showsSame and left-aligned by lineField.
bool isJobText(ProjectField field) {
    return field == ProjectField::JobName || field == ProjectField::JobAddress ||
           field == ProjectField::JobOwner || field == ProjectField::JobPermit ||
           field == ProjectField::JobNotes;
}

// Whether the text a field shows already says what the project holds: typing "1500" is not
// replaced by "1,500" under the caret.
bool showsSame(ProjectField field, const QString& shown, const QString& wanted) {
    // Identical texts always agree; for job text only identical texts agree.
    if (shown == wanted || isJobText(field))
        return shown == wanted;
    // A blank text agrees only with another blank text, so clearing a field is always shown.
    if (shown.trimmed().isEmpty() || wanted.trimmed().isEmpty())
        return shown.trimmed().isEmpty() && wanted.trimmed().isEmpty();
    // Texts that read as the same number agree, e.g. shown "1500" and wanted "1,500" both read
    // 1500; a text that is not a number agrees with nothing but itself.
    const ReadNumber a = readNumber(shown.toStdString());
    const ReadNumber b = readNumber(wanted.toStdString());
    return std::holds_alternative<double>(a) && std::holds_alternative<double>(b) &&
           std::get<double>(a) == std::get<double>(b);
}

// A field whose entry is held: a light red ground, a warning sign at its end and the reason as
// its tooltip.
void markHeld(QLineEdit* edit, const HeldEntry* held) {
    // The sign is found by its object name, so each edit gets at most one, and it is created only
    // when an entry is first held.
    auto* sign = edit->findChild<QAction*>(QStringLiteral("heldSign"));
    if (!sign && held) {
        sign = edit->addAction(edit->style()->standardIcon(QStyle::SP_MessageBoxWarning),
                               QLineEdit::TrailingPosition);
        sign->setObjectName(QStringLiteral("heldSign"));
    }
    if (sign) {
        sign->setVisible(held != nullptr);
        sign->setToolTip(held ? held->why : QString());
    }
    // Starting from the parent's palette puts back the normal colours when the entry is no longer
    // held.
    QPalette p = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
    if (held) {
        p.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
        p.setColor(QPalette::Text, QColor(0x9c, 0x00, 0x06));
    }
    edit->setPalette(p);
    // When not held, the tooltip goes back to the hint that lineField stored.
    edit->setToolTip(held ? held->why : edit->property(kHintProperty).toString());
}

// Keeps the table order, so a combo box row index equals the entry's index in the table.
QStringList captionsOf(const auto& table) {
    QStringList captions;
    for (const auto& entry : table)
        captions << qtext(entry.caption);
    return captions;
}

} // namespace

ServiceLoadWindow::ServiceLoadWindow(QWidget* owner) : QMainWindow(owner, Qt::Window) {
    setObjectName(QStringLiteral("ServiceLoadWindow"));
    // Windows opened through showServiceLoadWindow are set to delete on close there; one built any
    // other way outlives its close.
    setAttribute(Qt::WA_DeleteOnClose, false);

    results = new ResultsPanel;
    results->setObjectName(QStringLiteral("results"));
    stepsPanel = new StepsPanel;
    stepsPanel->setObjectName(QStringLiteral("stepsPanel"));

    // Above: what the dwelling is, and what it comes to. Then its loads, and the steps of the
    // calculation, each as wide as the window.
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // Side by side in a 4 : 3 : 5 ratio: job, the dwelling and existing boxes stacked, then the
    // results.
    topLayout->addWidget(buildJob(), 4);
    auto* facts = new QVBoxLayout;
    facts->addWidget(buildDwelling());
    facts->addWidget(buildExisting());
    facts->addStretch();
    topLayout->addLayout(facts, 3);
    topLayout->addWidget(results, 5);

    auto* trail = new QGroupBox(QStringLiteral("Calculation"));
    auto* trailLayout = new QVBoxLayout(trail);
    trailLayout->addWidget(stepsPanel);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("splitter"));
    // No part can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(buildLoads());
    splitter->addWidget(trail);
    // The top part keeps its height, and extra height goes three parts to the loads and two to the
    // steps.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->addWidget(splitter);
    setCentralWidget(central);
    // statusBar creates the bar now, so it is there before the first status message.
    statusBar();
    // Must come after buildLoads, since buildMenus adds the row actions to loadTable.
    buildMenus();

    // Tab follows the page: the job, the dwelling, the existing service, the loads, the results.
    const QList<QWidget*> order = {edition,
                                   jobName,
                                   jobAddress,
                                   jobOwner,
                                   jobPermit,
                                   jobNotes,
                                   floorArea,
                                   garageArea,
                                   smallApplianceCircuits,
                                   laundryCircuits,
                                   existing,
                                   existingRating,
                                   measuredPeak,
                                   record,
                                   interval,
                                   renewables,
                                   loadTable,
                                   addButton,
                                   duplicateButton,
                                   removeButton,
                                   upButton,
                                   downButton,
                                   results->problems,
                                   stepsPanel->method,
                                   stepsPanel->steps};
    // Each widget hands Tab on to the next one in the list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The connections are made before the first project is shown, so whatever the project emits
    // when it is replaced reaches the window.
    connect(&project_, &ServiceProject::fieldsChanged, this, &ServiceLoadWindow::refreshFields);
    connect(&project_, &ServiceProject::changed, this, &ServiceLoadWindow::projectChanged);
    // When the undo stack enters or leaves its clean state, the title's modified mark is
    // recomputed.
    connect(&project_.undoStack(), &QUndoStack::cleanChanged, this,
            &ServiceLoadWindow::updateTitle);
    connect(results, &ResultsPanel::problemChosen, this, &ServiceLoadWindow::showProblem);
    // The row buttons and actions follow whether the table has a current cell.
    connect(loadTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ServiceLoadWindow::updateRowActions);

    Project fresh;
    fresh.edition = loadProjectPreferences().defaultEdition;
    showProject(std::move(fresh), {}, {});

    // Most of the screen, in its middle.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    const int unit = fontMetrics().averageCharWidth();
    // 23/25 of the screen, capped by the font: e.g. a 1920 × 1040 area with 7-pixel characters
    // gives min(1766, 1820) × min(956, 1330) = 1766 × 956.
    const QSize size(std::min(room.width() * 23 / 25, unit * 260),
                     std::min(room.height() * 23 / 25, unit * 190));
    resize(size);
    // Centres the window in the available area.
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

ServiceLoadWindow::~ServiceLoadWindow() {
    // The project and the panels go before the base class closes the window and deletes the
    // controls; a field that loses the focus then must find no connection or filter into them.
    for (QObject* child : findChildren<QObject*>()) {
        // Removes every connection from this child to the window.
        child->disconnect(this);
        // The line edits, spin boxes and notes have this window as their event filter.
        child->removeEventFilter(this);
    }
}

// Makes a line edit for a field and records it in controls_. textEdited fires only for the user's
// typing, so setText from refreshFields never enters the text again.
QLineEdit* ServiceLoadWindow::lineField(ProjectField field) {
    auto* edit = new QLineEdit;
    edit->setObjectName(qtext(fieldName(field).key));
    edit->setProperty(kHintProperty, hintOf(field));
    edit->setToolTip(hintOf(field));
    controls_[field] = edit;
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { project_.enterText(field, text); });
    // A held entry keeps the text as typed, so the user still sees what is wrong.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        project_.endTyping();
        // Typed "2400" reads "2,400" once the typing is done.
        if (!project_.heldEntry(field) && edit->text() != project_.fieldText(field))
            edit->setText(project_.fieldText(field));
    });
    // The window filters the field's keys, so undo and redo act on the project.
    edit->installEventFilter(this);
    // Numbers are right-aligned and at most fourteen average characters wide; job text fields grow
    // with the form.
    if (!isJobText(field)) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 14);
    }
    return edit;
}

namespace {

// As the buddy, a mnemonic in the label moves the focus to the control.
QLabel* labelFor(ProjectField field, QWidget* control) {
    auto* label = new QLabel(qtext(fieldName(field).label));
    label->setBuddy(control);
    return label;
}

// A number field with its unit after it.
QWidget* withUnit(QWidget* field, ProjectField name) {
    // A field without a unit is returned as it is, with no wrapper.
    const std::string_view unit = fieldName(name).unit;
    if (unit.empty())
        return field;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(qtext(unit)));
    // The stretch keeps the field at its own width, with the unit right after it.
    layout->addStretch();
    return row;
}

} // namespace

QWidget* ServiceLoadWindow::buildJob() {
    auto* box = new QGroupBox(QStringLiteral("Job"));
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    edition = new QComboBox;
    edition->setObjectName(QStringLiteral("edition"));
    // Items follow kEditions, so a row index is what enterChoice receives and what fieldChoice
    // gives back.
    for (const editions::Edition e : editions::kEditions)
        edition->addItem(qtext(editions::editionName(e)));
    edition->setToolTip(hintOf(ProjectField::Edition));
    controls_[ProjectField::Edition] = edition;
    // activated fires only on the user's choice, so setCurrentIndex in refreshFields enters
    // nothing.
    connect(edition, &QComboBox::activated, this,
            [this](int index) { project_.enterChoice(ProjectField::Edition, index); });
    form->addRow(labelFor(ProjectField::Edition, edition), edition);

    jobName = lineField(ProjectField::JobName);
    jobAddress = lineField(ProjectField::JobAddress);
    jobOwner = lineField(ProjectField::JobOwner);
    jobPermit = lineField(ProjectField::JobPermit);
    for (const auto& [field, edit] : {std::pair{ProjectField::JobName, jobName},
                                      {ProjectField::JobAddress, jobAddress},
                                      {ProjectField::JobOwner, jobOwner},
                                      {ProjectField::JobPermit, jobPermit}})
        form->addRow(labelFor(field, edit), edit);

    // Notes are a plain text edit, not a line edit, so the field loops in refreshFields and
    // projectChanged skip them and they are refreshed on their own.
    jobNotes = new QPlainTextEdit;
    jobNotes->setObjectName(QStringLiteral("job.notes"));
    // Tab moves the focus instead of typing a tab character.
    jobNotes->setTabChangesFocus(true);
    // Four lines tall, plus both frame widths and 8 pixels.
    jobNotes->setFixedHeight(jobNotes->fontMetrics().lineSpacing() * 4 +
                             2 * jobNotes->frameWidth() + 8);
    // The filter handles undo and, because a plain text edit has no editingFinished, ends the
    // typing on focus loss.
    jobNotes->installEventFilter(this);
    controls_[ProjectField::JobNotes] = jobNotes;
    // textChanged also fires on setPlainText, so text written back during refreshFields is not
    // entered again.
    connect(jobNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_)
            project_.enterText(ProjectField::JobNotes, jobNotes->toPlainText());
    });
    form->addRow(labelFor(ProjectField::JobNotes, jobNotes), jobNotes);
    return box;
}

QWidget* ServiceLoadWindow::buildDwelling() {
    auto* box = new QGroupBox(QStringLiteral("Dwelling"));
    auto* form = new QFormLayout(box);
    floorArea = lineField(ProjectField::FloorArea);
    garageArea = lineField(ProjectField::GarageArea);
    for (const auto& [field, edit] :
         {std::pair{ProjectField::FloorArea, floorArea}, {ProjectField::GarageArea, garageArea}})
        form->addRow(labelFor(field, edit), withUnit(edit, field));

    // Each spin box is stored in its member through the pointer in the pair.
    for (const auto& [field, spin] :
         {std::pair{ProjectField::SmallApplianceCircuits, &smallApplianceCircuits},
          {ProjectField::LaundryCircuits, &laundryCircuits}}) {
        auto* s = new QSpinBox;
        s->setObjectName(qtext(fieldName(field).key));
        // From 0 to kCircuits.
        s->setRange(0, editions::limits::kCircuits);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->setMaximumWidth(s->fontMetrics().averageCharWidth() * 14);
        s->setToolTip(hintOf(field));
        // A spin box's keys arrive at its inner line edit, so that edit gets the filter too.
        s->installEventFilter(this);
        for (QLineEdit* inner : s->findChildren<QLineEdit*>())
            inner->installEventFilter(this);
        controls_[field] = s;
        // Checks refreshing_ as well, although refreshFields also blocks the spin boxes' signals.
        connect(s, &QSpinBox::valueChanged, this, [this, f = field](int value) {
            if (!refreshing_)
                project_.enterCount(f, value);
        });
        connect(s, &QSpinBox::editingFinished, this, [this] { project_.endTyping(); });
        *spin = s;
        form->addRow(labelFor(field, s), s);
    }
    return box;
}

QWidget* ServiceLoadWindow::buildExisting() {
    // The box's own check is the Existing flag; Qt disables the box's contents while it is
    // unchecked.
    existing = new QGroupBox(qtext(fieldName(ProjectField::Existing).label));
    existing->setObjectName(QStringLiteral("existing"));
    existing->setCheckable(true);
    existing->setToolTip(hintOf(ProjectField::Existing));
    controls_[ProjectField::Existing] = existing;
    // clicked fires only for the user, so setChecked in refreshFields enters nothing.
    connect(existing, &QGroupBox::clicked, this,
            [this](bool on) { project_.enterFlag(ProjectField::Existing, on); });
    auto* form = new QFormLayout(existing);

    existingRating = lineField(ProjectField::ExistingRating);
    measuredPeak = lineField(ProjectField::MeasuredPeak);
    // An empty peak shows "none", as the field's hint describes.
    measuredPeak->setPlaceholderText(QStringLiteral("none"));
    for (const auto& [field, edit] : {std::pair{ProjectField::ExistingRating, existingRating},
                                      {ProjectField::MeasuredPeak, measuredPeak}})
        form->addRow(labelFor(field, edit), withUnit(edit, field));

    record = new QComboBox;
    // Captions in table order, so the row index is what enterChoice receives.
    record->addItems(captionsOf(editions::kMeasuredRecords));
    interval = new QComboBox;
    interval->addItems(captionsOf(editions::kDemandIntervals));
    for (const auto& [field, combo] :
         {std::pair{ProjectField::Record, record}, {ProjectField::Interval, interval}}) {
        combo->setObjectName(qtext(fieldName(field).key));
        combo->setToolTip(hintOf(field));
        controls_[field] = combo;
        connect(combo, &QComboBox::activated, this,
                [this, f = field](int index) { project_.enterChoice(f, index); });
        form->addRow(labelFor(field, combo), combo);
    }
    renewables = new QCheckBox(qtext(fieldName(ProjectField::Renewables).label));
    renewables->setObjectName(QStringLiteral("existing.renewables"));
    renewables->setToolTip(hintOf(ProjectField::Renewables));
    controls_[ProjectField::Renewables] = renewables;
    connect(renewables, &QCheckBox::clicked, this,
            [this](bool on) { project_.enterFlag(ProjectField::Renewables, on); });
    // An empty label puts the check box in the field column.
    form->addRow(QString(), renewables);
    return existing;
}

QWidget* ServiceLoadWindow::buildLoads() {
    auto* box = new QGroupBox(QStringLiteral("L&oads"));
    auto* layout = new QVBoxLayout(box);

    loadTable = new QTableView;
    loadTable->setObjectName(QStringLiteral("loads"));
    // The table shows the project's own load model, so edits in cells go straight into the
    // project.
    LoadTableModel& model = project_.loads();
    loadTable->setModel(&model);
    loadTable->setItemDelegateForColumn(LoadTableModel::Kind,
                                        new ChoiceDelegate(captionsOf(editions::kLoadKinds), this));
    loadTable->setItemDelegateForColumn(
        LoadTableModel::Arrangement,
        new ChoiceDelegate(captionsOf(editions::kHeatingArrangements), this));
    // One rating delegate serves both rating columns.
    auto* ratings = new RatingDelegate(this);
    loadTable->setItemDelegateForColumn(LoadTableModel::Rating, ratings);
    loadTable->setItemDelegateForColumn(LoadTableModel::SupplementaryVa, ratings);
    auto* flags = new FlagDelegate(this);
    for (int c :
         {LoadTableModel::Motor, LoadTableModel::Interlocked, LoadTableModel::OnLaundryCircuit,
          LoadTableModel::Continuous, LoadTableModel::New})
        loadTable->setItemDelegateForColumn(c, flags);
    // Typing any key on a cell starts editing it.
    loadTable->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab leaves the table; the arrows move between its cells.
    loadTable->setTabKeyNavigation(false);
    loadTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    loadTable->setWordWrap(false);
    loadTable->setAlternatingRowColors(true);
    loadTable->setToolTip(QStringLiteral("Insert adds a load, Delete removes it, Ctrl+D duplicates "
                                         "it, Alt+Up and Alt+Down move it; F2 or typing edits a "
                                         "cell, Space turns a check on or off."));

    QHeaderView* header = loadTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(Qt::TextWordWrap));
    header->setStretchLastSection(false);
    const QFontMetrics fm = loadTable->fontMetrics();
    // Three average characters of padding on every computed column.
    const int pad = fm.averageCharWidth() * 3;
    const auto widest = [&](const QStringList& texts) {
        int w = 0;
        for (const QString& t : texts)
            w = std::max(w, fm.horizontalAdvance(t));
        return w;
    };
    // The scroll bar width stands in for the combo box's arrow, plus padding.
    const int comboExtra = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + pad;
    loadTable->setColumnWidth(LoadTableModel::Kind,
                              widest(captionsOf(editions::kLoadKinds)) + comboExtra);
    loadTable->setColumnWidth(LoadTableModel::Name, fm.averageCharWidth() * 24);
    // Wide enough for a six-digit rating with its unit.
    loadTable->setColumnWidth(LoadTableModel::Rating,
                              fm.horizontalAdvance(QStringLiteral("000,000 VA")) + pad);
    loadTable->setColumnWidth(LoadTableModel::Arrangement,
                              widest(captionsOf(editions::kHeatingArrangements)) + comboExtra);
    // Narrow columns break their captions at spaces, onto two lines at most.
    for (int c :
         {LoadTableModel::Motor, LoadTableModel::SupplementaryVa, LoadTableModel::Interlocked,
          LoadTableModel::OnLaundryCircuit, LoadTableModel::Continuous, LoadTableModel::New}) {
        // Chooses the break that gives the narrowest wider line. For example "On laundry circuit"
        // tries the whole caption, "On" / "laundry circuit" and "On laundry" / "circuit", and the
        // column takes the smallest of those widths.
        const QStringList words =
            model.headerData(c, Qt::Horizontal).toString().split(QLatin1Char(' '));
        // The narrowest break into a first and a second line.
        int twoLines = widest({words.join(QLatin1Char(' '))});
        for (qsizetype i = 1; i < words.size(); ++i)
            twoLines = std::min(twoLines, widest({words.first(i).join(QLatin1Char(' ')),
                                                  words.sliced(i).join(QLatin1Char(' '))}));
        // The supplementary VA column must also fit a value, so it is at least as wide as "000,000
        // VA".
        const int content = c == LoadTableModel::SupplementaryVa
                                ? fm.horizontalAdvance(QStringLiteral("000,000 VA"))
                                : 0;
        loadTable->setColumnWidth(c, std::max(twoLines, content) + pad);
    }
    // The Name column takes whatever width is left.
    header->setSectionResizeMode(LoadTableModel::Name, QHeaderView::Stretch);
    // Room for a two-line caption.
    header->setMinimumHeight(fm.lineSpacing() * 2 + fm.averageCharWidth() * 2);
    loadTable->verticalHeader()->setDefaultSectionSize(fm.lineSpacing() +
                                                       fm.averageCharWidth() * 2);
    layout->addWidget(loadTable, 1);

    auto* buttons = new QHBoxLayout;
    addButton = new QPushButton(QStringLiteral("Add"));
    duplicateButton = new QPushButton(QStringLiteral("Duplicate"));
    removeButton = new QPushButton(QStringLiteral("Remove"));
    upButton = new QPushButton(QStringLiteral("Move Up"));
    downButton = new QPushButton(QStringLiteral("Move Down"));
    for (QPushButton* b : {addButton, duplicateButton, removeButton, upButton, downButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // The same syntax the rating cells accept, shown below the table.
    auto* hint = new QLabel(QStringLiteral("Ratings: ") + qtext(kRatingSyntax) + QLatin1Char('.'));
    hint->setObjectName(QStringLiteral("ratingHint"));
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(hint);

    connect(addButton, &QPushButton::clicked, this, &ServiceLoadWindow::addLoad);
    connect(duplicateButton, &QPushButton::clicked, this, &ServiceLoadWindow::duplicateLoads);
    connect(removeButton, &QPushButton::clicked, this, &ServiceLoadWindow::removeLoads);
    connect(upButton, &QPushButton::clicked, this, [this] { moveLoad(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { moveLoad(+1); });
    return box;
}

void ServiceLoadWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    actNew = file->addAction(QStringLiteral("&New"), this, &ServiceLoadWindow::newProject);
    actNew->setShortcut(QKeySequence::New);
    actOpen = file->addAction(QStringLiteral("&Open..."), this, &ServiceLoadWindow::openProject);
    actOpen->setShortcut(QKeySequence::Open);
    recentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    // Filled each time it opens, so it shows the list as stored at that moment.
    connect(recentMenu, &QMenu::aboutToShow, this, [this] {
        fillRecentProjectsMenu(*recentMenu,
                               [this](const QString& path) { openRecentProject(path); });
    });
    file->addSeparator();
    actSave = file->addAction(QStringLiteral("&Save"), this, &ServiceLoadWindow::save);
    actSave->setShortcut(QKeySequence::Save);
    actSaveAs = file->addAction(QStringLiteral("Save &As..."), this, &ServiceLoadWindow::saveAs);
    actSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    actPreview =
        file->addAction(QStringLiteral("Print Pre&view"), this, &ServiceLoadWindow::previewReport);
    actPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actPrint = file->addAction(QStringLiteral("&Print..."), this, &ServiceLoadWindow::printReport);
    actPrint->setShortcut(QKeySequence::Print);
    actExportPdf =
        file->addAction(QStringLiteral("&Export PDF..."), this, &ServiceLoadWindow::exportPdf);
    actExportPdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    actClose = file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    actClose->setShortcut(QKeySequence::Close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // These actions follow the stack: enabled only when there is something to undo or redo, with
    // the command's text.
    actUndo = project_.undoStack().createUndoAction(this, QStringLiteral("&Undo"));
    actUndo->setShortcut(QKeySequence::Undo);
    actRedo = project_.undoStack().createRedoAction(this, QStringLiteral("&Redo"));
    // Both redo keys; eventFilter checks these same shortcuts.
    actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(actUndo);
    edit->addAction(actRedo);
    edit->addSeparator();
    actAddLoad = edit->addAction(QStringLiteral("&Add Load"), this, &ServiceLoadWindow::addLoad);
    actAddLoad->setShortcut(Qt::Key_Insert);
    actDuplicateLoad = edit->addAction(QStringLiteral("&Duplicate Load"), this,
                                       &ServiceLoadWindow::duplicateLoads);
    actDuplicateLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    actRemoveLoad =
        edit->addAction(QStringLiteral("&Remove Load"), this, &ServiceLoadWindow::removeLoads);
    actRemoveLoad->setShortcut(QKeySequence::Delete);
    actMoveUp = edit->addAction(QStringLiteral("Move Load &Up"), this, [this] { moveLoad(-1); });
    actMoveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    actMoveDown =
        edit->addAction(QStringLiteral("Move Load Do&wn"), this, [this] { moveLoad(+1); });
    actMoveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // The row keys act on the table while it has the focus, not on the text in a field or in a
    // cell being edited.
    for (QAction* a : {actAddLoad, actDuplicateLoad, actRemoveLoad, actMoveUp, actMoveDown}) {
        // A widget shortcut fires only while loadTable has the focus, which is why the action is
        // also added to the table.
        a->setShortcutContext(Qt::WidgetShortcut);
        loadTable->addAction(a);
    }
    edit->addSeparator();
    actPreferences = edit->addAction(QStringLiteral("Pr&eferences..."), this,
                                     [this] { showProjectPreferences(this); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    actHelp = help->addAction(QStringLiteral("Service Load Calculation &Help"), this, [this] {
        // Opens help by a partial key lookup on the window title.
        help::WinHelp(this, helpFilePath(), help::HelpCommand::PartialKey,
                      QString::fromLatin1(kServiceWindowTitle));
    });
    actHelp->setShortcut(QKeySequence::HelpContents);
    actHelpContents = help->addAction(QStringLiteral("&Contents"), this, [] { helpContents(); });
}

void ServiceLoadWindow::refreshFields() {
    // Set for the whole refresh, so signals from controls being rewritten are not entered as
    // edits.
    refreshing_ = true;
    for (const auto& name : kProjectFields) {
        // Controls that are not line edits are skipped here and updated below.
        auto* edit = qobject_cast<QLineEdit*>(controls_.at(name.field));
        if (!edit)
            continue;
        const QString wanted = project_.fieldText(name.field);
        // Rewrites the text only when it says something else, so typed "1500" is not turned into
        // "1,500" under the caret.
        if (!showsSame(name.field, edit->text(), wanted)) {
            edit->setText(wanted);
            // A long address reads from its start.
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        }
    }
    if (jobNotes->toPlainText() != project_.fieldText(ProjectField::JobNotes))
        jobNotes->setPlainText(project_.fieldText(ProjectField::JobNotes));
    for (QSpinBox* spin : {smallApplianceCircuits, laundryCircuits}) {
        // Blocks valueChanged while the value is written back.
        const QSignalBlocker quiet(spin);
        spin->setValue(project_.fieldCount(spin == smallApplianceCircuits
                                               ? ProjectField::SmallApplianceCircuits
                                               : ProjectField::LaundryCircuits));
    }
    // Choices and flags are set without their activated or clicked signals, so nothing is entered
    // again.
    edition->setCurrentIndex(project_.fieldChoice(ProjectField::Edition));
    record->setCurrentIndex(project_.fieldChoice(ProjectField::Record));
    interval->setCurrentIndex(project_.fieldChoice(ProjectField::Interval));
    existing->setChecked(project_.fieldFlag(ProjectField::Existing));
    renewables->setChecked(project_.fieldFlag(ProjectField::Renewables));
    // Record, interval and renewables speak of a measured peak.
    const auto& e = project_.project().existing;
    // A measured peak needs both an existing service and a peak value.
    const bool measured = e && e->measuredPeakKva;
    for (QWidget* w : {static_cast<QWidget*>(record), static_cast<QWidget*>(interval),
                       static_cast<QWidget*>(renewables)})
        w->setEnabled(measured);
    // The New column is shown only for an existing service.
    loadTable->setColumnHidden(LoadTableModel::New, !e.has_value());
    refreshing_ = false;
}

void ServiceLoadWindow::projectChanged() {
    // Recalculates only when no entry is wrong; otherwise both panels are put on hold.
    problems_ = project_.problems();
    if (problems_.empty()) {
        const editions::Calculation calculation = editions::calculate(project_.project());
        results->showCalculation(calculation);
        stepsPanel->showCalculation(calculation);
    } else {
        results->showOnHold(problems_);
        stepsPanel->showOnHold();
    }
    // Every line field is marked on each change, so a mark clears as soon as its entry is fixed.
    for (const auto& name : kProjectFields)
        if (auto* edit = qobject_cast<QLineEdit*>(controls_.at(name.field)))
            markHeld(edit, project_.heldEntry(name.field));

    // A report of a project other than the one shown would mislead.
    for (QAction* a : {actPreview, actPrint, actExportPdf})
        a->setEnabled(problems_.empty());
    updateRowActions();
    // The status text is the notice showOnHold has just set, so that call must come first.
    if (problems_.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(results->holdNotice->text());
}

void ServiceLoadWindow::updateRowActions() {
    // Add is always enabled; the other row commands need a current cell.
    const bool current = loadTable->currentIndex().isValid();
    for (QWidget* w : {static_cast<QWidget*>(duplicateButton), static_cast<QWidget*>(removeButton),
                       static_cast<QWidget*>(upButton), static_cast<QWidget*>(downButton)})
        w->setEnabled(current);
    for (QAction* a : {actDuplicateLoad, actRemoveLoad, actMoveUp, actMoveDown})
        a->setEnabled(current);
}

void ServiceLoadWindow::updateTitle() {
    QString name;
    if (!fileName_.isEmpty())
        name = QFileInfo(fileName_).fileName();
    else if (!convertedFrom_.isEmpty())
        name = QStringLiteral("%1 (converted)").arg(QFileInfo(convertedFrom_).fileName());
    else
        name = QStringLiteral("Untitled");
    // Qt replaces "[*]" with a mark only while the window is modified, e.g. "house.ampl* - "
    // followed by the window title.
    setWindowTitle(name + QStringLiteral("[*] - ") + QString::fromLatin1(kServiceWindowTitle));
    setWindowModified(project_.isChanged());
}

void ServiceLoadWindow::showProblem(int index) {
    // The index comes from the problem list, which was filled from problems_; out-of-range values
    // are ignored.
    if (index < 0 || index >= int(problems_.size()))
        return;
    const EntryProblem& p = problems_[std::size_t(index)];
    // A problem with a field focuses that field's control; otherwise it names a table cell by row
    // and column.
    if (p.field) {
        controls_.at(*p.field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QModelIndex cell = project_.loads().index(p.row, p.column);
    loadTable->setFocus(Qt::OtherFocusReason);
    loadTable->setCurrentIndex(cell);
    loadTable->scrollTo(cell);
}

std::vector<int> ServiceLoadWindow::selectedRows() const {
    std::vector<int> rows;
    // selectedIndexes gives one index per selected cell, so a row appears once per column until
    // the sort and unique below; e.g. rows 3 and 1 across ten columns give {1, 3}.
    for (const QModelIndex& i : loadTable->selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    // With nothing selected, the current row counts.
    if (rows.empty() && loadTable->currentIndex().isValid())
        rows.push_back(loadTable->currentIndex().row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ServiceLoadWindow::addLoad() {
    const QModelIndex current = loadTable->currentIndex();
    // With no current cell, -1 makes the new load the last row.
    const int after = current.isValid() ? current.row() : -1;
    // A returned reason means the load was not added; it shows for ten seconds.
    if (const auto why = project_.loads().addLoad(after)) {
        statusBar()->showMessage(*why, 10000);
        return;
    }
    const int row = after < 0 ? project_.loads().rowCount() - 1 : after + 1;
    const QModelIndex kind = project_.loads().index(row, LoadTableModel::Kind);
    loadTable->setFocus(Qt::OtherFocusReason);
    loadTable->setCurrentIndex(kind);
    // Opens the editor on the new row's Kind cell, so its kind can be typed straight away.
    loadTable->edit(kind);
}

void ServiceLoadWindow::duplicateLoads() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // A returned reason means nothing was duplicated.
    if (const auto why = project_.loads().duplicateLoads(rows)) {
        statusBar()->showMessage(*why, 10000);
        return;
    }
    // An invalid current index has column -1, so 0 is used instead.
    const int column = std::max(loadTable->currentIndex().column(), 0);
    // The current cell moves to the row after the last selected row.
    loadTable->setCurrentIndex(project_.loads().index(rows.back() + 1, column));
}

void ServiceLoadWindow::removeLoads() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // Read before removing, while the current index is still valid.
    const int column = std::max(loadTable->currentIndex().column(), 0);
    project_.loads().removeLoads(rows);
    const int count = project_.loads().rowCount();
    // The current cell goes to the first removed position, or to the new last row: e.g. removing
    // rows {4, 5} of six leaves four rows and selects row 3.
    if (count > 0)
        loadTable->setCurrentIndex(
            project_.loads().index(std::min(rows.front(), count - 1), column));
}

void ServiceLoadWindow::moveLoad(int step) {
    const QModelIndex current = loadTable->currentIndex();
    // Nothing happens when there is no current cell or the model refuses the move.
    if (!current.isValid() || !project_.loads().moveLoad(current.row(), step))
        return;
    // The current cell follows the moved load and keeps its column.
    loadTable->setCurrentIndex(project_.loads().index(current.row() + step, current.column()));
}

bool ServiceLoadWindow::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo in a field undo the project's last edit, as the menu does, rather than the
    // field's own typing.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key combination is also checked against the redo action's own shortcuts, so Ctrl+Y
        // counts as redo wherever the standard Redo key differs.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            (actRedo && actRedo->shortcuts().contains(QKeySequence(key->keyCombination())))) {
            // Ignoring the override, and stopping it here, keeps the field from claiming the key,
            // so the window's undo or redo action handles it.
            event->ignore();
            return true;
        }
    }
    // A plain text edit has no editingFinished, so losing the focus ends the typing in the notes.
    if (watched == jobNotes && event->type() == QEvent::FocusOut)
        project_.endTyping();
    return QMainWindow::eventFilter(watched, event);
}

void ServiceLoadWindow::closeEvent(QCloseEvent* event) {
    // The window stays open when the save question is cancelled or the save fails.
    if (changesSetAside())
        event->accept();
    else
        event->ignore();
}

void ServiceLoadWindow::showProject(Project project, const QString& fileName,
                                    const QString& convertedFrom) {
    // Set before the project is replaced and the title rebuilt, since updateTitle reads both.
    fileName_ = fileName;
    convertedFrom_ = convertedFrom;
    project_.replace(std::move(project), convertedFrom.isEmpty());
    updateTitle();
}

ServiceLoadWindow* showServiceLoadWindow(QWidget* owner, const QString& file) {
    auto* window = new ServiceLoadWindow(owner);
    // These windows delete themselves on close, unlike the constructor's default.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Ready for the keyboard, also where no window manager hands out the focus.
    window->raise();
    window->activateWindow();
    // The file opens after the window is shown, so any error or conversion message appears over
    // it; if opening fails, the new project stays.
    if (!file.isEmpty())
        window->openFile(file);
    return window;
}

} // namespace ampleton
