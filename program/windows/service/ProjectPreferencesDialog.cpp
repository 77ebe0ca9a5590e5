/*
 * Builds and runs the preferences dialog for service load projects. The constructor fills each
 * control from the stored preferences once, and nothing is written until Save. Save's handler
 * reads the stored preferences afresh, overwrites the default edition and the three report lines
 * from the controls, stores them and closes the dialog as accepted. Cancel rejects and leaves the
 * store untouched.
 */
#include "program/windows/service/ProjectPreferencesDialog.h"

#include "program/core/editions/Project.h"
#include "program/core/settings/ProjectPreferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ampleton {

ProjectPreferencesDialog::ProjectPreferencesDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ProjectPreferencesDialog"));
    setWindowTitle(QStringLiteral("Service Load Preferences"));
    const ProjectPreferences stored = loadProjectPreferences();

    defaultEdition = new QComboBox;
    defaultEdition->setObjectName(QStringLiteral("defaultEdition"));
    // Items are added in the order of kEditions, so combo index i stands for kEditions[i] both
    // here and in save.
    for (const editions::Edition e : editions::kEditions) {
        const std::string_view name = editions::editionName(e);
        defaultEdition->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    defaultEdition->setCurrentIndex(int(
        std::find(editions::kEditions.begin(), editions::kEditions.end(), stored.defaultEdition) -
        editions::kEditions.begin()));
    auto* projects = new QGroupBox(QStringLiteral("New projects"));
    auto* projectForm = new QFormLayout(projects);
    auto* editionLabel = new QLabel(QStringLiteral("&Code edition"));
    editionLabel->setBuddy(defaultEdition);
    projectForm->addRow(editionLabel, defaultEdition);

    auto* report = new QGroupBox(QStringLiteral("Permit reports are prepared by"));
    auto* reportForm = new QFormLayout(report);
    // Each entry ties a member pointer to its object name, its label with mnemonic and its stored
    // value, so one loop builds all three lines alike.
    const struct {
        QLineEdit** edit;
        const char* name;
        const char* label;
        const std::string* value;
    } lines[] = {
        {&preparer, "preparer", "&Preparer", &stored.preparer},
        {&company, "company", "Co&mpany", &stored.company},
        {&licenseNumber, "licenseNumber", "&License number", &stored.licenseNumber},
    };
    // Each edit is capped at the job-field length limit and made about 40 average characters wide.
    // The label's buddy makes its & key move focus to the edit. The new edit is then written back
    // through the member pointer.
    for (const auto& line : lines) {
        auto* edit = new QLineEdit(QString::fromStdString(*line.value));
        edit->setObjectName(QString::fromLatin1(line.name));
        edit->setMaxLength(editions::limits::kJobFieldCharacters);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        auto* label = new QLabel(QString::fromLatin1(line.label));
        label->setBuddy(edit);
        reportForm->addRow(label, edit);
        *line.edit = edit;
    }

    saveButton = new QPushButton(QStringLiteral("&Save"));
    // As the default button, Save is pressed by Enter in any line edit.
    saveButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(saveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    connect(saveButton, &QPushButton::clicked, this, &ProjectPreferencesDialog::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(projects);
    layout->addWidget(report);
    layout->addWidget(buttons);
    // The dialog takes the size of its layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProjectPreferencesDialog::save() {
    // Read again: a window may have added a recent project while the dialog was open.
    ProjectPreferences p = loadProjectPreferences();
    const int edition = defaultEdition->currentIndex();
    // An index outside the table, such as -1 when nothing is selected, leaves the default edition
    // as it was stored.
    if (edition >= 0 && edition < int(editions::kEditions.size()))
        p.defaultEdition = editions::kEditions[std::size_t(edition)];
    // Surrounding spaces are trimmed before storing, so a line of only spaces is stored empty.
    p.preparer = preparer->text().trimmed().toStdString();
    p.company = company->text().trimmed().toStdString();
    p.licenseNumber = licenseNumber->text().trimmed().toStdString();
    saveProjectPreferences(p);
    accept();
}

ProjectPreferencesDialog* showProjectPreferences(QWidget* owner) {
    auto* dialog = new ProjectPreferencesDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

} // namespace ampleton
