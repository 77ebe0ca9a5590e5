#pragma once
// Where the main window's empty client area offers the service load calculation: a new project,
// a project to open, and the projects opened last.

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace ampleton {

class ProjectStartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProjectStartPanel(QWidget* parent = nullptr);

    // Lists the recent projects as the preferences hold them now.
    void refresh();

    QPushButton* newButton;
    QPushButton* openButton;
    // One button a recent project, the newest first.
    QList<QPushButton*> recentButtons() const { return recent_; }

signals:
    void newProject();
    void openProject();
    void openRecent(const QString& path);

private:
    QLabel* recentTitle_;
    QVBoxLayout* recentList_;
    QList<QPushButton*> recent_;
};

// Fills an "Open Recent" menu with the recent projects as the preferences hold them now, "&1 name"
// each, the newest first; `open` takes the path of the one chosen.
void fillRecentProjectsMenu(QMenu& menu, std::function<void(const QString&)> open);

} // namespace ampleton
