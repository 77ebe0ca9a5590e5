// A script that prints runs unattended: under the offscreen platform the print job starts and
// ends by itself, and the pages reach the CUPS PDF queue.

#include "platform/testing/CupsQueue.h"
#include "platform/testing/PdfReadBack.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(DvscriptPrintTest, PrintDocToTheQueueCompletesByItself) {
    const QString queue = printertest::cupsPdfQueue();
    REQUIRE_CUPS_QUEUE(queue);
    QTemporaryDir dir;
    const QString title = "dvscript-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString script = dir.filePath("print.dvs");
    std::ofstream(script.toStdString())
        << "Title = \"" << title.toStdString() << "\"\n"
        << "DrawText \"one\", 1, 1\nNewPage\nDrawText \"two\", 1, 1\nNewPage\n"
        << "DrawText \"three\", 1, 1\nNewPage\nDrawText \"four\", 1, 1\n"
        << "PrintDoc 2, 4, 2, True, \"" << queue.toStdString() << "\"\n";

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("AMPLETON_COM_REGISTRY", dir.path());
    env.insert("AMPLETON_PRINTERS", "all");
    p.setProcessEnvironment(env);
    p.start(DVSCRIPT_PROGRAM, {script});
    ASSERT_TRUE(p.waitForFinished(60000)) << "the script did not return by itself";
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), "");

    const auto file = printertest::printedFile(title);
    ASSERT_TRUE(file);
    EXPECT_EQ(printertest::readPdf(*file).size(), 6u);
}

} // namespace
