// `ampleton calc|report FILE.ampl` and `ampleton convert FILE.dwl`, through the built executable.
#include "program/shell/CommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ampleton {
namespace {

namespace fs = std::filesystem;

const std::string kProjects = EDITIONS_TEST_DATA;
const std::string kDwellings = DWELLING_FIXTURES;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome runAmpleton(const QStringList& arguments) {
    QProcess p;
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
    for (const auto& c : cases)
        for (const char* command : {"calc", "report"}) {
            const Outcome r = runAmpleton({command, c.file});
            EXPECT_EQ(r.status, 2) << c.message;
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
        {{"report", d1, "--pdf", "out.pdf"}, "a project's report is printed as text"},
        {{"convert"}, "expected a file"},
    };
    for (const auto& c : cases) {
        const Outcome r = runAmpleton(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.errorSays), std::string::npos) << r.err;
    }
    const Outcome help = runAmpleton({"--help"});
    for (const char* line :
         {"calc FILE.ampl", "report FILE.ampl", "convert FILE.dwl [-o OUT.ampl]"})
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

} // namespace
} // namespace ampleton
