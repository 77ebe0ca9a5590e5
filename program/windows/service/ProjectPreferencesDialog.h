#pragma once
// The preferences of the service load calculation: the edition new projects start with, and who
// prepares the permit reports (preparer, company, license number). "Save" stores them for the
// user; the recent projects stay as they are.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ampleton {

class ProjectPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectPreferencesDialog(QWidget* owner = nullptr);

    QComboBox* defaultEdition;
    QLineEdit* preparer;
    QLineEdit* company;
    QLineEdit* licenseNumber;
    QPushButton* saveButton;
    QPushButton* cancelButton;

private:
    void save();
};

// Opens the dialog modally over `owner` without blocking the caller; it deletes itself on closing.
ProjectPreferencesDialog* showProjectPreferences(QWidget* owner);

} // namespace ampleton
