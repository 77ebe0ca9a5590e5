// `ampleton FILE.dwl`: which arguments name a dwelling for the window, and the window it opens.

#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WindowTesting.h"
#include "program/core/dwelling/DwellingFile.h"
#include "program/core/settings/Settings.h"
#include "program/shell/CommandLine.h"
#include "program/windows/dwelling/frmOneFam.h"
#include "program/windows/main/frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace ampleton {
namespace {

const std::string kData = DWELLING_FIXTURES;

TEST(DwellingToOpen, OneArgumentThatIsNoCommandAndLooksLikeADwelling) {
    QTemporaryDir dir;
    const std::string plain = dir.filePath("house").toStdString();
    std::ofstream(plain) << "\"Dwelling File\"\r\n";
    const struct {
        std::vector<std::string> args;
        bool opens;
    } cases[] = {
        {{"house.dwl"}, true}, // not there yet: the window says so
        {{"/tmp/HOUSE.DWL"}, true},
        {{plain}, true}, // a file of any name, as a file manager hands it over
        {{"calc"}, false},
        {{"report"}, false},
        {{"table"}, false},
        {{"help"}, false},
        {{"--help"}, false},
        {{"-x.dwl"}, false},
        {{"no-such-file"}, false},
        {{"calc", "house.dwl"}, false},
        {{"house.dwl", "other.dwl"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto file = dwellingToOpen(c.args);
        EXPECT_EQ(file.has_value(), c.opens);
        if (file) {
            EXPECT_EQ(*file, std::filesystem::path(c.args[0]));
        }
    }
}

class OpenAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        settings() = Settings();
        startAmpleton(window, folder.path().toStdString());
    }

    testsupport::ApplicationFirst app;
    QTemporaryDir folder;
    host::ScriptedDialogs dialogs;
    frmMain window;
};

TEST_F(OpenAtStart, TheDwellingWindowShowsTheDwellingOverTheMainWindow) {
    frmOneFam* dwelling = openDwellingAtStart(window, kData + "/worked.dwl");
    ASSERT_NE(dwelling, nullptr);
    EXPECT_TRUE(dwelling->isVisible());
    EXPECT_EQ(dwelling->parentWidget(), &window);
    EXPECT_EQ(dwelling->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dwelling->Text1[0]->text(), "1500");
    // The calculation followed the file's entries.
    EXPECT_FALSE(dwelling->lblNclVa->text().trimmed().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    dwelling->close();
}

TEST_F(OpenAtStart, AFileThatIsNoDwellingLeavesAnEmptyWindowAfterTheOpenError) {
    const std::string bad = kData + "/bad-signature.dwl";
    frmOneFam* dwelling = openDwellingAtStart(window, bad);
    ASSERT_NE(dwelling, nullptr);
    EXPECT_TRUE(dwelling->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    EXPECT_EQ(dialogs.messages[0].text.toStdString(), dwellingOpenErrorText(bad));
    EXPECT_EQ(dwelling->Text1[0]->text(), "");
    dwelling->close();
}

} // namespace
} // namespace ampleton
