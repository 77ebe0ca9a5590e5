/*
 * Tests the help window that help::WinHelp drives on behalf of an owner widget. Each test issues
 * WinHelp commands (Contents, PartialKey, Quit) and then inspects the single window returned by
 * help::helpWindow(). The window reads its file asynchronously, so readyWindow waits for the ready
 * signal before the tests look at child widgets, which they find by object name. TearDown sends
 * Quit and delivers deferred deletions, so each test starts with no help window. The tests also
 * cover error reporting for bad files, F1 with a default help file, and input under
 * application-modal dialogs.
 */
#include "platform/help/HelpWindow.h"
#include "platform/help/WinHelp.h"
#include "platform/testing/TestApplicationEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using help::HelpCommand;
using help::HelpWindow;

// Registers one QApplication for the whole run; gtest takes ownership of the environment. The
// result is stored in a namespace-scope constant so that registration happens during static
// initialisation.
const auto* const kApp =
    ::testing::AddGlobalTestEnvironment(new testsupport::TestApplicationEnvironment<QApplication>);

const QString kSample = QStringLiteral(HELP_SAMPLE_FILE);

// Returns null when there is no window. It waits, for up to 10 seconds, only while a file is open
// but not yet ready. The spy is made after checking isReady, so an already-ready window returns at
// once. If the wait runs out, the window is still returned, and the callers' isReady checks report
// the failure.
HelpWindow* readyWindow() {
    HelpWindow* window = help::helpWindow();
    if (window && window->isOpen() && !window->isReady()) {
        QSignalSpy ready(window, &HelpWindow::ready);
        ready.wait(10000);
    }
    return window;
}

// These helpers find widgets by object name and return null if no child has that name.
QTabWidget* tabs(HelpWindow* w) {
    return w->findChild<QTabWidget*>("helpTabs");
}
QLineEdit* searchField(HelpWindow* w) {
    return w->findChild<QLineEdit*>("searchField");
}
QTextBrowser* browser(HelpWindow* w) {
    return w->findChild<QTextBrowser*>("helpBrowser");
}

class HelpTest : public ::testing::Test {
protected:
    // Quit alone leaves the window in place until deferred deletions are delivered. Flushing them
    // here keeps one test's window from leaking into the next.
    void TearDown() override {
        help::WinHelp(&owner, kSample, HelpCommand::Quit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget owner;
};

// Contents opens on tab 0 and shows the first topic, whose title also becomes the window title.
TEST_F(HelpTest, ContentsListsTheTopicsAndShowsTheFirst) {
    EXPECT_TRUE(help::WinHelp(&owner, kSample, HelpCommand::Contents));
    HelpWindow* window = readyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isReady());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->contentsTitles(),
              (QStringList{"Sample Help", "Second Topic", "Third Topic"}));
    EXPECT_EQ(window->windowTitle(), "Sample Help");
    EXPECT_EQ(tabs(window)->currentIndex(), 0);
    EXPECT_TRUE(window->currentTopic().toString().endsWith("/first.html"));
    EXPECT_TRUE(browser(window)->toPlainText().contains("The first page."));
}

// Tab moves focus to the first link in the page, and Return follows it. The new topic stays inside
// the file, on the qthelp scheme.
TEST_F(HelpTest, LinksBetweenTopicsFollowInsideTheFile) {
    help::WinHelp(&owner, kSample, HelpCommand::Contents);
    HelpWindow* window = readyWindow();
    QTextBrowser* view = browser(window);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(view->toPlainText().contains("All about apples."));
    EXPECT_TRUE(window->currentTopic().toString().endsWith("/second.html"));
    EXPECT_EQ(window->currentTopic().scheme(), "qthelp");
    // The contents follow the topic shown.
    EXPECT_EQ(window->findChild<QTreeView*>("contentsTree")->currentIndex().data().toString(),
              "Second Topic");
}

// A PartialKey command with an empty keyword switches to tab 1 and clears text left in the field.
// The keyword list still shows all three keywords.
TEST_F(HelpTest, EmptyKeywordOpensTheSearchWithNothingTyped) {
    help::WinHelp(&owner, kSample, HelpCommand::Contents);
    HelpWindow* window = readyWindow();
    searchField(window)->setText("left over");
    EXPECT_TRUE(help::WinHelp(&owner, kSample, HelpCommand::PartialKey, QString()));
    EXPECT_EQ(tabs(window)->currentIndex(), 1);
    EXPECT_EQ(searchField(window)->text(), "");
    auto* keywords = window->findChild<QListView*>("keywordList");
    EXPECT_EQ(keywords->model()->rowCount(), 3); // apple, apricot, shared
}

TEST_F(HelpTest, KeywordSearch) {
    struct Case {
        QString keyword;
        QString topic; // empty: the search stays open without a new topic
    };
    const Case cases[] = {
        {"apple", "/second.html"},
        {"apricot", "/third.html#later"},
        {"ap", ""},
        {"zebra", ""},
    };
    // Each round reopens the contents and resets the browser to first.html before searching. An
    // exact keyword jumps to its topic. The prefix "ap" matches two keywords, and "zebra" matches
    // none, so both leave first.html in place.
    for (const Case& c : cases) {
        help::WinHelp(&owner, kSample, HelpCommand::Contents);
        HelpWindow* window = readyWindow();
        help::WinHelp(&owner, kSample, HelpCommand::Contents);
        browser(window)->setSource(window->currentTopic().resolved(QUrl("first.html")));
        help::WinHelp(&owner, kSample, HelpCommand::PartialKey, c.keyword);
        EXPECT_EQ(tabs(window)->currentIndex(), 1) << c.keyword.toStdString();
        EXPECT_EQ(searchField(window)->text(), c.keyword);
        const QString shown = window->currentTopic().toString();
        EXPECT_TRUE(shown.endsWith(c.topic.isEmpty() ? QString("/first.html") : c.topic))
            << c.keyword.toStdString() << " " << shown.toStdString();
    }
}

// The prefix "apr" matches only "apricot", so Return opens that keyword's topic and anchor.
TEST_F(HelpTest, TypingInTheSearchFieldAndEnterShowsTheTopic) {
    help::WinHelp(&owner, kSample, HelpCommand::PartialKey);
    HelpWindow* window = readyWindow();
    QTest::keyClicks(searchField(window), "apr");
    QTest::keyClick(searchField(window), Qt::Key_Return);
    EXPECT_TRUE(window->currentTopic().toString().endsWith("/third.html#later"));
}

// A keyword with two topics fills the topic list instead of jumping. The titles are sorted because
// their order is not checked.
TEST_F(HelpTest, KeywordOfSeveralTopicsListsThem) {
    help::WinHelp(&owner, kSample, HelpCommand::Contents);
    HelpWindow* window = readyWindow();
    ASSERT_TRUE(window->showKeyword("shared"));
    auto* topics = window->findChild<QListWidget*>("topicList");
    ASSERT_EQ(topics->count(), 2);
    EXPECT_FALSE(topics->isHidden());
    QStringList titles{topics->item(0)->text(), topics->item(1)->text()};
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Second Topic", "Third Topic"}));
}

// The QPointer goes null once the window is deleted. Quit still returns true when no window
// exists.
TEST_F(HelpTest, QuitClosesTheWindow) {
    help::WinHelp(&owner, kSample, HelpCommand::Contents);
    QPointer<HelpWindow> window = readyWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(help::WinHelp(&owner, kSample, HelpCommand::Quit));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(help::helpWindow(), nullptr);
    // Quit without a window is harmless.
    EXPECT_TRUE(help::WinHelp(&owner, kSample, HelpCommand::Quit));
}

// Quit arrives straight after Contents, before the file has finished loading, and the cycle
// repeats five times.
TEST_F(HelpTest, QuitWhileTheFileIsStillBeingReadIsSafe) {
    for (int i = 0; i < 5; ++i) {
        help::WinHelp(&owner, kSample, HelpCommand::Contents);
        help::WinHelp(&owner, kSample, HelpCommand::Quit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(help::helpWindow(), nullptr);
    }
}

// This local owner hides the fixture's member. Destroying it, and then delivering deferred
// deletions, must remove the window as well.
TEST_F(HelpTest, OwnerGoingClosesTheWindow) {
    auto owner = std::make_unique<QWidget>();
    help::WinHelp(owner.get(), kSample, HelpCommand::Contents);
    QPointer<HelpWindow> window = help::helpWindow();
    ASSERT_TRUE(window);
    owner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// Three bad inputs: a file that does not exist, a file with text that is not a help file, and a
// zero-byte file. QFile(empty).open creates the zero-byte file.
TEST_F(HelpTest, MissingOrDamagedFileIsReportedInTheWindow) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("NOWHERE.HLP");
    const QString damaged = dir.filePath("DAMAGED.HLP");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a help file\n");
    file.close();
    const QString empty = dir.filePath("EMPTY.HLP");
    QFile(empty).open(QIODevice::WriteOnly);

    for (const QString& path : {missing, damaged, empty}) {
        for (HelpCommand command : {HelpCommand::Contents, HelpCommand::PartialKey}) {
            // WinHelp returns false for each bad file, yet the window is still shown. Its error
            // text names the path in native separators and also appears in the browser.
            EXPECT_FALSE(help::WinHelp(&owner, path, command));
            HelpWindow* window = help::helpWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(window->isOpen());
            EXPECT_TRUE(window->errorText().contains(QDir::toNativeSeparators(path)));
            EXPECT_TRUE(browser(window)->toPlainText().contains(window->errorText()));
        }
    }
    // A good file opens in the same window afterwards.
    EXPECT_TRUE(help::WinHelp(&owner, kSample, HelpCommand::Contents));
    // The same window then loads a good file and clears its error text.
    EXPECT_TRUE(readyWindow()->isReady());
    EXPECT_TRUE(help::helpWindow()->errorText().isEmpty());
}

TEST_F(HelpTest, FileWithoutTopicsIsReported) {
    const QString file = QStringLiteral(HELP_NO_TOPICS_FILE);
    help::WinHelp(&owner, file, HelpCommand::Contents);
    HelpWindow* window = help::helpWindow();
    ASSERT_NE(window, nullptr);
    // For a file without topics the error appears only after the asynchronous read, so errorText
    // is polled for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->errorText().isEmpty(); }, 10000));
    EXPECT_TRUE(window->errorText().contains("no topics"));
    EXPECT_FALSE(window->isOpen());
}

// F1 in a child of the owner opens the default file on tab 0, and the key is not typed into the
// field. Once the default is cleared and the window is closed, F1 opens nothing.
TEST_F(HelpTest, F1OpensTheDefaultHelpFile) {
    auto* field = new QLineEdit(&owner);
    owner.show();
    help::setDefaultHelpFile(&owner, kSample);
    QTest::keyClick(field, Qt::Key_F1);
    HelpWindow* window = readyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->file(), kSample);
    EXPECT_EQ(tabs(window)->currentIndex(), 0);
    EXPECT_TRUE(field->text().isEmpty());
    help::setDefaultHelpFile(&owner, QString());
    help::WinHelp(&owner, kSample, HelpCommand::Quit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(help::helpWindow(), nullptr);
}

// Help is requested from an application-modal dialog. Keys sent through the window handle must
// still reach the search field.
TEST_F(HelpTest, HelpStaysUsableOverAModalWindow) {
    owner.show();
    QDialog modal(&owner);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    help::WinHelp(&modal, kSample, HelpCommand::PartialKey);
    HelpWindow* window = readyWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    searchField(window)->setFocus();
    QCoreApplication::processEvents();
    // Keys through the window system are dropped for a window that a modal window blocks.
    QTest::keyClick(window->windowHandle(), Qt::Key_A);
    QTest::keyClick(window->windowHandle(), Qt::Key_P);
    EXPECT_EQ(searchField(window)->text(), "ap");
}

// Help is opened before the modal dialog appears. Typing must work while the dialog is up, and
// after it hides the window must have no transient parent and still take keys.
TEST_F(HelpTest, HelpOpenBeforeAModalWindowStaysUsable) {
    owner.show();
    help::WinHelp(&owner, kSample, HelpCommand::PartialKey);
    HelpWindow* window = readyWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    {
        QDialog modal(&owner);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        QCoreApplication::processEvents();
        searchField(window)->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        EXPECT_EQ(searchField(window)->text(), "a");
        modal.hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
    }
    QTest::keyClick(window->windowHandle(), Qt::Key_P);
    EXPECT_EQ(searchField(window)->text(), "ap");
}

} // namespace
