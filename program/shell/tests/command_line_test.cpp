#include "program/shell/CommandLine.h"

#include "packaging/InstallLayout.h"
#include "platform/testing/CupsQueue.h"
#include "platform/testing/PdfReadBack.h"
#include "program/core/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ampleton {
namespace {

const std::string kData = DWELLING_FIXTURES;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// The real executable, as a batch user runs it.
Outcome runExecutable(const std::string& arguments, const std::string& executable = AMPLETON_EXE) {
    const std::string errFile =
        ::testing::TempDir() + "ampleton_stderr_" + std::to_string(::getpid()) + ".txt";
    const std::string command = executable + " " + arguments + " 2>" + errFile;
    Outcome result{};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        result.out.append(buf.data(), n);
    result.status = WEXITSTATUS(::pclose(pipe));
    struct Remove {
        const std::string& name;
        ~Remove() { std::remove(name.c_str()); }
    } removeErr{errFile};
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), e)) > 0;)
            result.err.append(buf.data(), n);
        std::fclose(e);
    }
    return result;
}

// Where the leftmost word of page 1 begins, in points from the sheet's left edge.
double leftmostWordPt(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-f", "1", "-l", "1", "-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)")re");
    double left = 1e9;
    for (auto it = word.globalMatch(html); it.hasNext();)
        left = std::min(left, it.next().captured(1).toDouble());
    return left;
}

// A copy of the program with the libraries it finds beside itself, the component among them, and
// its own "Ampleton.ini" asking for the report's header lines.
class ProgramWithHeader {
public:
    ProgramWithHeader() {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(AMPLETON_EXE).parent_path();
        fs::copy_file(AMPLETON_EXE, folder() / "ampleton");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().extension() == ".so")
                fs::copy_file(entry.path(), folder() / entry.path().filename());
        Settings settings;
        settings.headerLines = {"Pat Sparks", "Sparks Electric", "1 Main St", "Springfield"};
        settings.printHeader = 1;
        EXPECT_FALSE(writeSettings(folder() / kSettingsFileName, settings));
    }
    std::filesystem::path folder() const { return dir_.path().toStdString(); }
    std::string executable() const { return (folder() / "ampleton").string(); }

private:
    QTemporaryDir dir_;
};

// The header block as printed: its first line 0.35 inch below the paper's edge (0.1 inch from the
// printable corner, a quarter inch in), nothing above the printable area, and its four lines 0.15
// inch apart. Read from the page's ink, so that a PDF whose fonts were re-encoded on the way
// through a queue reads the same.
void expectHeaderInsideThePrintableArea(const QString& pdf) {
    constexpr int kDpi = 300;
    const QImage page = printertest::rasterize(pdf, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    auto inked = [&](int y, int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int firstInk = -1;
    for (int y = 0; y < page.height() && firstInk < 0; ++y)
        if (inked(y, 0, page.width()))
            firstInk = y;
    // The tallest letters of the first line reach up to its line's top, within a pixel.
    EXPECT_GE(firstInk, kDpi / 4 - 1);

    // The header lines, as bands of inked rows beside the left margin (1 inch from the edge).
    std::vector<int> tops;
    bool inBand = false;
    for (int y = 0; y < kDpi && tops.size() < 4; ++y) {
        const bool ink = inked(y, kDpi * 95 / 100, kDpi * 5 / 2);
        if (ink && !inBand)
            tops.push_back(y);
        inBand = ink;
    }
    ASSERT_EQ(tops.size(), 4u);
    const double ascender = 0.725 * 10 / 72 * kDpi; // 10-point Courier New
    EXPECT_NEAR(tops[0], 0.35 * kDpi - ascender, 4);
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], 0.15 * kDpi, 4) << i;
}

TEST(CommandLine, CalcPrintsTheLoadResultAsJson) {
    const Outcome r = runExecutable("calc " + kData + "/worked.dwl");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        "{\"methodName\": \"Standard\", \"heatingFactor\": 1, \"heatingFactorText\": \"100%\", "
        "\"heatTypeText\": \"\", \"fourOrMoreUnits\": false, \"generalLoad\": 9000, "
        "\"generalDemand\": 5100, \"heatingDemand\": 10000, \"heatCoolLoad\": 10000, "
        "\"heatCoolChoice\": \"Heating\", \"cookingDemand\": 8000, \"dryerLoad\": 5000, "
        "\"fixedCount\": 3, \"fixedSum\": 6600, \"fixedDemand\": 6600, \"portableLoad\": 0, "
        "\"largestMotorLoad\": 900, \"largestMotorName\": \"Disposal\", \"otherLightingLoad\": "
        "1250, "
        "\"otherLightingText\": \"Continuous Load:  125% Demand\", \"applianceSum\": 0, "
        "\"otherLoad\": 0, \"otherLoadDemand\": 0, \"netLoad\": 36175, \"serviceAmps\": 151, "
        "\"warnings\": []}\n");
}

// A heating load without a heat type counts 0 in the Optional method; the numbers stay, and
// both the JSON and the report say so.
TEST(CommandLine, HeatingWithoutAHeatTypeIsReportedAsNotCounted) {
    const std::string file = kData + "/heating-without-type.dwl";
    const Outcome calc = runExecutable("calc " + file);
    EXPECT_EQ(calc.status, 0);
    EXPECT_NE(calc.out.find("\"heatingDemand\": 0,"), std::string::npos) << calc.out;
    EXPECT_NE(calc.out.find("\"warnings\": [\"Heating load not counted: choose a Heat Type\"]}"),
              std::string::npos)
        << calc.out;

    const Outcome report = run({"report", file});
    EXPECT_NE(report.out.find("\nHeating load not counted: choose a Heat Type\n"),
              std::string::npos)
        << report.out;
    const Outcome counted = run({"report", kData + "/optional.dwl"});
    EXPECT_EQ(counted.out.find("not counted"), std::string::npos);
}

TEST(CommandLine, ReportPrintsTheLinesInUtf8) {
    const Outcome r = runExecutable("report " + kData + "/optional.dwl");
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string first, line;
    std::getline(lines, first);
    EXPECT_EQ(first, "      OPTIONAL SERVICE/FEEDER LOAD CALCULATION - One Family Dwelling");
    bool sauna = false, net = false;
    while (std::getline(lines, line)) {
        sauna = sauna || line.rfind("Sauna ....", 0) == 0;
        net = net ||
              line == "NET COMPUTED LOAD ........................................... :  22151 VA";
    }
    EXPECT_TRUE(sauna);
    EXPECT_TRUE(net);

    // The rule under the general lighting lines, 56 soft hyphens in the document, shows in a
    // terminal as plain hyphens.
    const Outcome standard = run({"report", kData + "/worked.dwl"});
    EXPECT_NE(standard.out.find("\n" + std::string(56, '-') + "\n"), std::string::npos);
    EXPECT_EQ(standard.out.find("\u00AD"), std::string::npos);
}

TEST(CommandLine, DryerBelowTheMinimumIsCountedAt5000) {
    const Outcome r = runExecutable("calc " + kData + "/small-dryer.dwl");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string(kDryerMinimumMessage) + "\n");
    EXPECT_NE(r.out.find("\"dryerLoad\": 5000"), std::string::npos);

    const Outcome report = run({"report", kData + "/small-dryer.dwl"});
    EXPECT_NE(report.out.find("Dryer ....:   5000 VA\n"), std::string::npos);
}

TEST(CommandLine, InvalidFileIsRefused) {
    // negative-entry.dwl: a damaged Cooktop of -2147483648 that must not be computed.
    for (const std::string command : {"calc", "report"})
        for (const std::string name : {"bad-signature.dwl", "missing.dwl", "negative-entry.dwl"}) {
            const std::string path = kData + "/" + name;
            const Outcome r = runExecutable(command + " " + path);
            EXPECT_EQ(r.status, 2) << command << " " << name;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "Error opening file: " + path +
                                 ". Selected file appears not to be a valid dwelling file.\n");
        }
}

TEST(CommandLine, TablePrintsElementsZeroToN) {
    const Outcome r = runExecutable("table Note3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 27);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "DWELLING SERVICE ENTRANCE/FEEDER CONDUCTOR SIZES [NEC 310-16 Note 3]");
    EXPECT_NE(r.out.find("Service Size\tCopper    \t"), std::string::npos);

    const Outcome unknown = run({"table", "Note4"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Note4"), std::string::npos);
}

TEST(CommandLine, HelpAndUsageErrors) {
    const Outcome help = runExecutable("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("calc FILE.dwl"), std::string::npos);
    EXPECT_NE(help.out.find("table KEY"), std::string::npos);

    const Outcome version = runExecutable("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ampleton " + std::string(install::kVersion) + "\n");

    const Outcome unknown = run({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command \"frobnicate\""), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("Usage: ampleton"), std::string::npos);
    EXPECT_EQ(run({"frobnicate", "x"}).status, 2);
    EXPECT_EQ(run({"calc"}).status, 2);
    EXPECT_EQ(run({"calc", "a", "b"}).status, 2);
}

TEST(CommandLine, PrintingArgumentsAreCheckedBeforeAnythingIsPrinted) {
    const std::string out =
        ::testing::TempDir() + "ampleton_args_" + std::to_string(::getpid()) + ".pdf";
    const std::string worked = kData + "/worked.dwl";
    const struct {
        std::string arguments;
        const char* errorSays;
    } cases[] = {
        {"report " + worked + " --pdf", "--pdf OUT.pdf or --printer NAME"},
        {"report " + worked + " --fax " + out, "--pdf OUT.pdf or --printer NAME"},
        {"report " + worked + " " + out, "--pdf OUT.pdf or --printer NAME"},
        {"calc " + worked + " --pdf " + out, "expected one argument"},
        {"table Note3 --printer NoSuchQueue", "there is no printer named \"NoSuchQueue\""},
        {"report " + worked + " --printer \"PDF File\"", "use --pdf OUT.pdf"},
        {"table Note4 --pdf " + out, "unknown table \"Note4\""},
        {"report " + kData + "/negative-entry.dwl --pdf " + out, "not to be a valid dwelling file"},
    };
    for (const auto& c : cases) {
        const Outcome r = runExecutable(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_NE(r.err.find(c.errorSays), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
}

// The page printDwellingReport prints, through the built-in PDF printer: its lines three quarters
// of an inch from the printable area's edge, which is a quarter inch in from the sheet's.
TEST(CommandLine, ReportAsPdfIsOneLetterPageWithTheAmountsFromThreeQuartersOfAnInch) {
    const QString out = QString::fromStdString(::testing::TempDir()) +
                        QStringLiteral("ampleton_report_%1.pdf").arg(::getpid());
    struct Remove {
        QString name;
        ~Remove() { QFile::remove(name); }
    } remove{out};
    const Outcome r = runExecutable("report " + kData + "/worked.dwl --pdf " + out.toStdString());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");

    const auto pages = printertest::readPdf(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].widthPt, 612, 1);
    EXPECT_NEAR(pages[0].heightPt, 792, 1);
    EXPECT_TRUE(pages[0].text.contains("36175")) << pages[0].text.toStdString();
    EXPECT_TRUE(pages[0].text.contains("151 AMP")) << pages[0].text.toStdString();
    EXPECT_NEAR(leftmostWordPt(out), (0.25 + 0.75) * 72, 1.5);
    EXPECT_EQ(printertest::pdfTitle(out), "Dwelling Load Calculation");
}

// A PDF that cannot be written is a failure, said as such: nothing is left behind.
TEST(CommandLine, ReportAsPdfToAFolderThatCannotBeWrittenFails) {
    for (const std::string out : {"/nonexistent/x.pdf", "/proc/x.pdf"}) {
        const Outcome r = runExecutable("report " + kData + "/worked.dwl --pdf " + out);
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_NE(r.err.find("cannot write " + out), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// The header lines come from "Ampleton.ini" beside the program, as the window's start-up reads it.
TEST(CommandLine, ReportAsPdfTakesTheHeaderFromTheSettingsBesideTheProgram) {
    const ProgramWithHeader program;
    const std::string out = (program.folder() / "report.pdf").string();
    const Outcome r =
        runExecutable("report " + kData + "/worked.dwl --pdf " + out, program.executable());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto pages = printertest::readPdf(QString::fromStdString(out));
    ASSERT_EQ(pages.size(), 1u);
    for (const char* expected : {"Pat Sparks", "Sparks Electric", "Springfield", "Prepared:"})
        EXPECT_TRUE(pages[0].text.contains(expected)) << expected;
    expectHeaderInsideThePrintableArea(QString::fromStdString(out));
}

// On a CUPS queue the job carries the report's name, and the page is placed from the queue's
// printable corner.
TEST(CommandLine, ReportPrintsOneLetterPageOnACupsQueue) {
    const QString queue = printertest::cupsPdfQueue();
    REQUIRE_CUPS_QUEUE(queue);
    const QString title = "Dwelling Load Calculation";
    const std::vector<int> before = printertest::jobIdsTitled(title);
    const ProgramWithHeader program;
    const Outcome r = runExecutable(
        "report " + kData + "/worked.dwl --printer " + queue.toStdString(), program.executable());
    ASSERT_EQ(r.status, 0) << r.err;

    const std::optional<QString> printed = printertest::printedFileOfNewJob(title, before);
    ASSERT_TRUE(printed.has_value()) << "no job \"Dwelling Load Calculation\" printed in "
                                     << printertest::cupsPdfOutput().toStdString();
    const auto pages = printertest::readPdf(*printed);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].widthPt, 612, 1);
    EXPECT_NEAR(pages[0].heightPt, 792, 1);
    expectHeaderInsideThePrintableArea(*printed);
    QFile::remove(*printed);
}

TEST(CommandLine, CookingTableAsPdfHasTwoPages) {
    const QString out = QString::fromStdString(::testing::TempDir()) +
                        QStringLiteral("ampleton_table_%1.pdf").arg(::getpid());
    struct Remove {
        QString name;
        ~Remove() { QFile::remove(name); }
    } remove{out};
    const Outcome r = runExecutable("table CookingUnitDemand --pdf " + out.toStdString());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto pages = printertest::readPdf(out);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].text.contains("DEMAND LOADS FOR HOUSEHOLD COOKING APPLIANCES"));
    EXPECT_TRUE(pages[1].text.contains("Branch-circuit load"));
}

TEST(LoadResultJson, EscapesTexts) {
    LoadResult r;
    r.largestMotorName = "12\" \\ saw\x01";
    const std::string json = loadResultJson(r);
    EXPECT_NE(json.find("\"largestMotorName\": \"12\\\" \\\\ saw\\u0001\""), std::string::npos);
    EXPECT_NE(json.find("\"heatingFactor\": 0,"), std::string::npos);
}

TEST(LoadResultJson, FractionsKeepTheirSinglePrecisionValue) {
    LoadResult r;
    r.heatingDemand = 6500.65f;
    r.otherLoad = 1499985;
    r.netLoad = -0.5f;
    const std::string json = loadResultJson(r);
    EXPECT_NE(json.find("\"heatingDemand\": 6500.65,"), std::string::npos);
    EXPECT_NE(json.find("\"otherLoad\": 1499985,"), std::string::npos);
    EXPECT_NE(json.find("\"netLoad\": -0.5,"), std::string::npos);
}

} // namespace
} // namespace ampleton
