// `ampleton calc|report FILE.ampl` (the permit report with --pdf or --printer) and `ampleton
// convert FILE.dwl`, through the built executable.
#include "program/shell/CommandLine.h"

#include "platform/settings/SettingsStore.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/PdfReadBack.h"
#include "program/core/editions/Calculation.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/reports/PermitReport.h"
#include "program/core/settings/ProjectPreferences.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ampleton {
namespace {

namespace fs = std::filesystem;
using namespace editions;

const std::string kProjects = EDITIONS_TEST_DATA;
const std::string kDwellings = DWELLING_FIXTURES;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome
runAmpleton(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(AMPLETON_EXE, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

QString project(const char* name) {
    return QString::fromStdString(kProjects + "/" + name);
}

QJsonObject calcJson(const QStringList& arguments) {
    const Outcome r = runAmpleton(QStringList{"calc"} + arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
    return doc.object();
}

// Every worked example of the current editions, in each edition.
TEST(ProjectCommands, WorkedExamplesThroughCalc) {
    const struct {
        const char* file;
        const char* method;
        double netLoad;
        int amps;
    } examples[] = {
        {"annex-d1a.ampl", "standard", 18600, 78},
        {"annex-d2a.ampl", "optional", 21480, 90},
        {"low-load-existing.ampl", "existing", 5000, 21},
        {"range-12-5kw.ampl", "standard", 8400, 35},
        {"range-and-oven.ampl", "standard", 11000, 46},
    };
    for (const char* edition : {"NEC 2017", "NEC 2020", "NEC 2023"})
        for (const auto& x : examples) {
            const QJsonObject json = calcJson({project(x.file), "--edition", edition});
            EXPECT_EQ(json.value("edition").toString(), edition);
            const QJsonObject r = json.value(x.method).toObject();
            EXPECT_EQ(r.value("netLoad").toDouble(), x.netLoad) << x.file << " " << edition;
            EXPECT_EQ(r.value("amps").toInt(), x.amps) << x.file << " " << edition;
            EXPECT_EQ(r.value("serviceRating").toInt(), 100) << x.file;
            EXPECT_EQ(r.value("copper").toString(), "4");
            EXPECT_EQ(r.value("aluminum").toString(), "2");
            EXPECT_EQ(r.value("gecCopper").toString(), "8");
            EXPECT_EQ(r.value("gecAluminum").toString(), "6");
        }
}

TEST(ProjectCommands, CalcPrintsEveryMethodInItsShape) {
    const QJsonObject json = calcJson({project("full.ampl")});
    EXPECT_EQ(json.keys(),
              (QStringList{"edition", "existing", "measured", "optional", "standard", "warnings"}));
    EXPECT_EQ(json.value("edition").toString(), "NEC 2020");
    const QStringList result = {"aluminum",  "amps",    "copper",        "gecAluminum",
                                "gecCopper", "netLoad", "serviceRating", "steps"};
    EXPECT_EQ(json.value("standard").toObject().keys(), result);
    const QJsonObject existing = json.value("existing").toObject();
    EXPECT_EQ(existing.value("method").toString(), "220.83(A)");
    EXPECT_EQ(existing.value("existingRating").toDouble(), 100);
    EXPECT_FALSE(existing.value("fits").toBool());
    EXPECT_TRUE(existing.contains("steps") && existing.contains("serviceRating"));
    const QJsonObject measured = json.value("measured").toObject();
    for (const char* key : {"permitted", "netLoad", "amps", "existingRating", "fits"})
        EXPECT_TRUE(measured.contains(key)) << key;
    EXPECT_TRUE(measured.value("permitted").toBool());
    EXPECT_EQ(json.value("warnings").toArray().size(), 2); // the 30-day record, hourly data

    const QJsonObject step =
        json.value("standard").toObject().value("steps").toArray()[0].toObject();
    EXPECT_EQ(step.keys(), (QStringList{"section", "text", "va"}));
    EXPECT_EQ(step.value("section").toString(), "220.14(J), 220.11");
    EXPECT_EQ(step.value("va").toDouble(), 7200);

    // Without existing data, no existing or measured result.
    const QJsonObject plain = calcJson({project("annex-d1a.ampl")});
    EXPECT_FALSE(plain.contains("existing"));
    EXPECT_FALSE(plain.contains("measured"));
}

TEST(ProjectCommands, OverFourHundredAmperesHasNoConductorSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ampl");
    std::ofstream(path.toStdString())
        << R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
               "floorArea": 0, "smallApplianceCircuits": 2, "laundryCircuits": 1,
               "loads": [{"kind": "appliance", "va": 92595}]})"; // + 3525 VA of lighting demand
    const QJsonObject standard = calcJson({path}).value("standard").toObject();
    EXPECT_EQ(standard.value("netLoad").toDouble(), 96120); // 400.5 A
    EXPECT_EQ(standard.value("amps").toInt(), 401);
    EXPECT_EQ(standard.value("serviceRating").toInt(), 450);
    for (const char* size : {"copper", "aluminum", "gecCopper", "gecAluminum"})
        EXPECT_TRUE(standard.value(size).isNull()) << size;
}

TEST(ProjectCommands, ReportPrintsTheStepsAsText) {
    const Outcome r = runAmpleton({"report", project("range-and-oven.ampl"), "--edition", "2017"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* expected :
         {"NEC 2017", "STANDARD METHOD", "OPTIONAL METHOD", "Note 3 way", "Column C", "11,000 VA",
          "Net computed load", "220.5(B)", "Table 250.66", "WARNINGS"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    const Outcome d2 = runAmpleton({"report", project("annex-d2a.ampl")});
    EXPECT_NE(d2.out.find("Reading:"), std::string::npos) << "the largest-motor reading";
}

TEST(ProjectCommands, InvalidProjectsEndWithStatus2) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir.filePath(name).toStdString(), std::ios::binary) << bytes;
        return dir.filePath(name);
    };
    const std::string head = R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
        "floorArea": 1500, "smallApplianceCircuits": 2, "laundryCircuits": 1, )";
    const struct {
        QString file;
        const char* message;
    } cases[] = {
        {write("bad-va.ampl", head + R"("loads": [{"kind": "dryer", "name": "Dryer", "va": -1}]})"),
         "loads[0].va: must be a number from 0 to 1,000,000 (load 1, \"Dryer\")"},
        {write("newer.ampl", R"({"format": "ampleton-project", "version": 3})"),
         "version: the project was saved by a newer Ampleton"},
        {write("208.ampl", head + R"("loads": [], "serviceVoltage": "208Y/120"})"),
         "serviceVoltage: a 208Y/120 V service cannot be calculated yet"},
        {write("truncated.ampl", head), "not valid JSON"},
        {dir.filePath("missing.ampl"), "There is no file"},
    };
    const QString pdf = dir.filePath("invalid.pdf");
    for (const auto& c : cases)
        for (const QStringList& arguments :
             {QStringList{"calc", c.file}, {"report", c.file}, {"report", c.file, "--pdf", pdf}}) {
            const Outcome r = runAmpleton(arguments);
            EXPECT_EQ(r.status, 2) << c.message;
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind("ampleton: " + c.file.toStdString() + ": ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
}

TEST(ProjectCommands, ArgumentsAreChecked) {
    const QString d1 = project("annex-d1a.ampl");
    const struct {
        QStringList arguments;
        const char* errorSays;
    } cases[] = {
        {{"calc", d1, "--edition", "NEC 2026"}, "unknown edition \"NEC 2026\""},
        {{"calc", d1, "--edition"}, "--edition needs a value"},
        {{"calc", d1, "--frobnicate", "1"}, "unexpected \"--frobnicate\""},
        {{"calc", d1, "-o", "x.ampl"}, "unexpected \"-o\""},
        {{"report", d1, "--pdf", "out.pdf", "--printer", "Office"}, "unexpected \"--printer\""},
        {{"calc", d1, "--pdf", "out.pdf"}, "unexpected \"--pdf\""},
        {{"report", d1, "--printer", "NoSuchQueue"}, "there is no printer named \"NoSuchQueue\""},
        {{"convert"}, "expected a file"},
    };
    for (const auto& c : cases) {
        const Outcome r = runAmpleton(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.errorSays), std::string::npos) << r.err;
    }
    const Outcome help = runAmpleton({"--help"});
    for (const char* line : {"calc FILE.ampl", "report FILE.ampl",
                             "[--pdf OUT.pdf | --printer NAME]", "convert FILE.dwl [-o OUT.ampl]"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
}

// A project is known by its content too.
TEST(ProjectCommands, ProjectWithAnotherExtension) {
    QTemporaryDir dir;
    const QString path = dir.filePath("house.json");
    ASSERT_TRUE(QFile::copy(project("annex-d1a.ampl"), path));
    EXPECT_EQ(calcJson({path}).value("standard").toObject().value("netLoad").toDouble(), 18600);
}

TEST(ProjectCommands, ConvertWritesBesideTheDwellingAndKeepsAnExistingFile) {
    QTemporaryDir dir;
    const QString dwelling = dir.filePath("house.dwl");
    const QString beside = dir.filePath("house.ampl");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(kDwellings + "/worked.dwl"), dwelling));

    Outcome r = runAmpleton({"convert", dwelling});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const QJsonObject converted = calcJson({beside});
    EXPECT_EQ(converted.value("edition").toString(), "NEC 2023");
    const QJsonArray steps = converted.value("standard").toObject().value("steps").toArray();
    EXPECT_EQ(steps[3].toObject().value("va").toDouble(), 9000); // the general lighting load

    // Converting again leaves the project alone unless -o names it.
    std::ofstream(beside.toStdString(), std::ios::app) << " ";
    r = runAmpleton({"convert", dwelling, "--edition", "NEC 2017"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("exists; name it with -o"), std::string::npos) << r.err;
    EXPECT_EQ(calcJson({beside}).value("edition").toString(), "NEC 2023");
    r = runAmpleton({"convert", dwelling, "--edition", "NEC 2017", "-o", beside});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(calcJson({beside}).value("edition").toString(), "NEC 2017");

    const QString other = dir.filePath("other name.ampl");
    r = runAmpleton({"convert", dwelling, "-o", other});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(QFile::exists(other));

    const std::string bad = kDwellings + "/bad-signature.dwl";
    r = runAmpleton({"convert", QString::fromStdString(bad), "-o", dir.filePath("bad.ampl")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Error opening file: " + bad +
                         ". Selected file appears not to be a valid dwelling file.\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.ampl")));
}

// ---- the permit report -----------------------------------------------------------------------

// A user's stored preferences, in a configuration folder of their own that the program is started
// with.
class StoredPreparer {
public:
    StoredPreparer() {
        host::setSettingsStoreFolder(dir_.filePath("program-settings"));
        ProjectPreferences preferences;
        preferences.preparer = "Pat Sparks";
        preferences.company = "Sparks Electric LLC";
        preferences.licenseNumber = "EC-0042";
        saveProjectPreferences(preferences);
        host::setSettingsStoreFolder({});
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir_.path());
        return env;
    }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

Project projectFile(const char* name) {
    auto read = readProjectFile(kProjects + "/" + name);
    EXPECT_TRUE(std::holds_alternative<Project>(read)) << name;
    return std::holds_alternative<Project>(read) ? std::get<Project>(read) : Project{};
}

// Where a page has ink: the smallest rectangle around its dark pixels at kInkDpi.
constexpr int kInkDpi = 100;
QRect inkOf(const QString& pdf, int page) {
    const QImage image = printertest::rasterize(pdf, page, kInkDpi);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The text of every page of the report as printed, joined.
QString everyPage(const QString& pdf) {
    QString text;
    for (const auto& page : printertest::readPdf(pdf))
        text += page.text + "\n";
    return text;
}

// What a permit office looks for: the edition, the job, each method's net load and amperes and its
// service rating, the preparer of the stored preferences; under the report's title.
void expectThePermitReport(const QString& pdf, const Project& project, const char* edition) {
    Project calculated = project;
    calculated.edition = *editionFromName(edition);
    const Calculation calc = calculate(calculated);
    const QString text = everyPage(pdf);
    std::vector<std::string> expected{edition, project.job.name, "Pat Sparks",
                                      "Sparks Electric LLC", "EC-0042"};
    for (const MethodResult* r : {&calc.standard, &calc.optional}) {
        expected.push_back(formatVa(r->netLoad));
        expected.push_back(std::to_string(r->service.amperes) + " A");
        expected.push_back(std::to_string(*r->service.rating) + " A");
    }
    for (const std::string& e : expected)
        EXPECT_TRUE(text.contains(QString::fromStdString(e))) << e << "\n" << text.toStdString();
    EXPECT_EQ(printertest::pdfTitle(pdf).toStdString(), permitReportTitle(project));
}

TEST(ProjectCommands, ReportAsPdfIsThePermitReport) {
    const StoredPreparer preparer;
    const QString pdf = preparer.folder() + "/report.pdf";
    const Outcome r =
        runAmpleton({"report", project("full.ampl"), "--edition", "NEC 2023", "--pdf", pdf},
                    preparer.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const auto pages = printertest::readPdf(pdf);
    ASSERT_GE(pages.size(), 2u);
    for (const auto& page : pages) {
        EXPECT_NEAR(page.widthPt, 612, 1);
        EXPECT_NEAR(page.heightPt, 792, 1);
    }
    EXPECT_TRUE(pages.back().text.contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
    expectThePermitReport(pdf, projectFile("full.ampl"), "NEC 2023");
}

TEST(ProjectCommands, ReportAsPdfThatCannotBeWrittenFails) {
    const Outcome r =
        runAmpleton({"report", project("annex-d1a.ampl"), "--pdf", "/nonexistent/x.pdf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write /nonexistent/x.pdf"), std::string::npos) << r.err;
}

TEST(ProjectCommands, ReportPrintsThePermitReportOnACupsQueue) {
    const QString queue = printertest::cupsPdfQueue();
    REQUIRE_CUPS_QUEUE(queue);
    const Project d2 = projectFile("annex-d2a.ampl");
    const QString title = QString::fromStdString(permitReportTitle(d2));
    const std::vector<int> before = printertest::jobIdsTitled(title);
    const StoredPreparer preparer;
    const Outcome r = runAmpleton({"report", project("annex-d2a.ampl"), "--printer", queue},
                                  preparer.environment());
    ASSERT_EQ(r.status, 0) << r.err;

    const std::optional<QString> printed = printertest::printedFileOfNewJob(title, before);
    ASSERT_TRUE(printed.has_value()) << "no job \"" << title.toStdString() << "\" printed in "
                                     << printertest::cupsPdfOutput().toStdString();
    // Its texts come back re-encoded from the queue's PostScript: the pages are compared as
    // pages, with those the built-in printer writes.
    const QString pdf = preparer.folder() + "/report.pdf";
    ASSERT_EQ(
        runAmpleton({"report", project("annex-d2a.ampl"), "--pdf", pdf}, preparer.environment())
            .status,
        0);
    const auto pages = printertest::readPdf(*printed);
    ASSERT_EQ(pages.size(), printertest::readPdf(pdf).size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(pages[i].widthPt, 612, 1);
        EXPECT_NEAR(pages[i].heightPt, 792, 1);
        const QRect ink = inkOf(*printed, int(i + 1));
        const QRect expected = inkOf(pdf, int(i + 1));
        EXPECT_GE(ink.top(), kInkDpi / 4 - 1);
        EXPECT_LE(ink.bottom(), kInkDpi * 11 - kInkDpi / 4);
        for (const auto& [got, want] : {std::pair{ink.left(), expected.left()},
                                        {ink.top(), expected.top()},
                                        {ink.right(), expected.right()},
                                        {ink.bottom(), expected.bottom()}})
            EXPECT_NEAR(got, want, 3);
    }
    QFile::remove(*printed);
}

} // namespace
} // namespace ampleton
