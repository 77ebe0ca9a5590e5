#include "program/core/editions/ProjectFile.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ampleton::editions {
namespace {

namespace fs = std::filesystem;

const std::string kData = EDITIONS_TEST_DATA;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Project parsed(std::string_view bytes) {
    auto r = parseProject(bytes);
    if (const auto* problem = std::get_if<ProjectProblem>(&r)) {
        ADD_FAILURE() << problem->text();
        return {};
    }
    return std::get<Project>(std::move(r));
}

std::string problemOf(std::string_view bytes) {
    const auto r = parseProject(bytes);
    const auto* problem = std::get_if<ProjectProblem>(&r);
    return problem ? problem->text() : "(read without a problem)";
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("project_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(ProjectFile, ReadsEveryKey) {
    const Project p = parsed(slurp(kData + "/full.ampl"));
    EXPECT_EQ(p.edition, Edition::Nec2020);
    EXPECT_EQ(p.job.name, "Müller residence");
    EXPECT_EQ(p.job.address, "12 \"Oak\" St.");
    EXPECT_EQ(p.job.notes, "Line one\nline two");
    EXPECT_EQ(p.garageArea, 480.5);
    EXPECT_EQ(p.smallApplianceCircuits, 3);
    ASSERT_EQ(p.loads.size(), 13u);
    EXPECT_TRUE(p.loads[3].onLaundryCircuit);
    EXPECT_TRUE(p.loads[5].motor);
    EXPECT_EQ(p.loads[8].arrangement, HeatingArrangement::ThermalStorage);
    EXPECT_EQ(p.loads[10].supplementaryVa, 15000);
    EXPECT_TRUE(p.loads[10].interlocked);
    EXPECT_TRUE(p.loads[11].isNew);
    EXPECT_TRUE(p.loads[12].continuous);
    EXPECT_FALSE(p.loads[4].motor); // defaults
    EXPECT_EQ(p.loads[4].arrangement, HeatingArrangement::Central);
    ASSERT_TRUE(p.existing);
    EXPECT_EQ(p.existing->measuredPeakKva, 6.2);
    EXPECT_EQ(p.existing->record, MeasuredRecord::ThirtyDays);
    EXPECT_EQ(p.existing->interval, DemandInterval::Hourly);
    // Unknown keys, at each level, as they were.
    EXPECT_EQ(p.unknownKeys.keys(), (QStringList{"savedBy", "zz"}));
    EXPECT_EQ(p.job.unknownKeys.value("licence").toObject().value("number").toInt(), 4711);
    EXPECT_EQ(p.loads[0].unknownKeys.value("circuit").toInt(), 7);
    EXPECT_EQ(p.loads[11].unknownKeys.value("tags").toArray().size(), 3);
    EXPECT_EQ(p.existing->unknownKeys.value("meter").toString(), "AMI-2");
}

TEST(ProjectFile, DefaultsOfMissingKeys) {
    const Project p = parsed(R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2017",
        "floorArea": 1000, "smallApplianceCircuits": 2, "laundryCircuits": 1,
        "loads": [{"kind": "heatPump", "va": 3000}],
        "existing": {"serviceRating": 125}})");
    EXPECT_EQ(p.serviceVoltage, ServiceVoltage::Split120_240);
    EXPECT_EQ(p.garageArea, 0);
    EXPECT_EQ(p.job, Job{});
    EXPECT_EQ(p.loads[0].supplementaryVa, 0);
    EXPECT_FALSE(p.loads[0].interlocked);
    EXPECT_EQ(p.loads[0].name, "");
    ASSERT_TRUE(p.existing);
    EXPECT_FALSE(p.existing->measuredPeakKva);
    EXPECT_EQ(p.existing->interval, DemandInterval::FifteenMinutes);
}

TEST(ProjectFile, RoundTripKeepsEverythingAndIsStable) {
    const Project first = parsed(slurp(kData + "/full.ampl"));
    const std::string text = formatProject(first);
    const Project second = parsed(text);
    EXPECT_EQ(second, first);
    EXPECT_EQ(formatProject(second), text);
    // The known keys first, in the file's order, one load a line.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"ampleton-project\",\n  \"version\": 1,\n", 0), 0u);
    EXPECT_NE(text.find("\n    {\"kind\": \"cooking\", \"name\": \"Range\", \"va\": 12000, "
                        "\"circuit\": 7},\n"),
              std::string::npos)
        << text;
    EXPECT_LT(text.find("\"existing\""), text.find("\"savedBy\""));
}

TEST(ProjectFile, KeysOutsideTheirKindAreKept) {
    const Project p = parsed(R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
        "floorArea": 0, "smallApplianceCircuits": 2, "laundryCircuits": 1,
        "loads": [{"kind": "cooling", "va": 3000, "motor": true, "arrangement": "fourOrMore",
                   "supplementaryVa": 2, "onLaundryCircuit": true, "continuous": true,
                   "interlocked": true}]})");
    EXPECT_EQ(parsed(formatProject(p)), p);
}

// UTF-8 has no form for a lone surrogate; an unknown key holding one is written as an escape.
TEST(ProjectFile, UnknownKeysWithALoneSurrogateReadBackAlike) {
    const Project p = parsed(R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
        "floorArea": 0, "smallApplianceCircuits": 2, "laundryCircuits": 1, "loads": [],
        "garage\ud800Area": "x\udc00", "nested": {"k\ud800": 1}})");
    EXPECT_EQ(parsed(formatProject(p)), p);
}

TEST(ProjectFile, DamagedFilesAreRefusedWithTheKey) {
    const std::string head = R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023",
        "floorArea": 1500, "smallApplianceCircuits": 2, "laundryCircuits": 1, )";
    const std::string range = R"({"kind": "cooking", "name": "Range", "va": 12000})";
    auto loads = [&](const std::string& items) {
        return head + "\"loads\": [" + items + "]}";
    };
    auto many = [&](int n, const std::string& item) {
        std::string items;
        for (int i = 0; i < n; ++i)
            items += (i ? "," : "") + item;
        return loads(items);
    };
    const std::string full = slurp(kData + "/full.ampl");
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", full.substr(0, full.size() / 2), "not valid JSON"},
        {"a list", "[1, 2]", "no JSON object"},
        {"another program's JSON", R"({"version": 1})", "not an Ampleton project"},
        {"a newer version", R"({"format": "ampleton-project", "version": 2})",
         "version: the project was saved by a newer Ampleton (file version 2)"},
        {"a version in quotes", R"({"format": "ampleton-project", "version": "1"})",
         "version: must be a whole number"},
        {"an unknown edition", head + R"("loads": [], "edition": "NEC 2026"})",
         "edition: must be \"NEC 2017\", \"NEC 2020\" or \"NEC 2023\""},
        {"no floor area", R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023"})",
         "floorArea: is missing"},
        {"a number in quotes",
         R"({"format": "ampleton-project", "version": 1, "edition": "NEC 2023", "floorArea": "1500"})",
         "floorArea: must be a number from 0 to 1,000,000"},
        {"a negative area", head + R"("loads": [], "garageArea": -1})",
         "garageArea: must be a number from 0 to 1,000,000"},
        {"a huge number", head + R"("loads": [], "garageArea": 1e300})",
         "garageArea: must be a number"},
        {"a number beyond double", head + R"("loads": [], "garageArea": 1e400})",
         "not valid JSON (illegal number"},
        {"NaN", head + R"("loads": [], "garageArea": NaN})", "not valid JSON"},
        {"half a circuit", head + R"("loads": [], "laundryCircuits": 1.5})",
         "laundryCircuits: must be a whole number from 0 to 100"},
        {"loads not a list", head + R"("loads": {}})", "loads: must be a list"},
        {"a load not an object", loads(range + ", 5"), "loads[1]: must be an object"},
        {"a bad va, named by position and name",
         loads(range + "," + range + "," + range +
               R"(, {"kind": "dryer", "name": "Dryer", "va": "5000"})"),
         "loads[3].va: must be a number from 0 to 1,000,000 (load 4, \"Dryer\")"},
        {"a va beyond any house", loads(R"({"kind": "appliance", "va": 2e6})"),
         "loads[0].va: must be a number from 0 to 1,000,000 (load 1)"},
        {"no va", loads(R"({"kind": "appliance"})"), "loads[0].va: is missing"},
        {"an unknown kind", loads(R"({"kind": "oven", "va": 1})"),
         "loads[0].kind: must be \"cooking\", \"dryer\", \"appliance\""},
        {"an unknown arrangement", loads(R"({"kind": "heating", "va": 1, "arrangement": "zoned"})"),
         "loads[0].arrangement: must be \"central\", \"fewerThanFour\", \"fourOrMore\" or "
         "\"thermalStorage\""},
        {"a flag in words", loads(R"({"kind": "appliance", "va": 1, "motor": "yes"})"),
         "loads[0].motor: must be true or false"},
        {"a name of 61 characters",
         loads(R"({"kind": "appliance", "va": 1, "name": ")" + std::string(61, 'x') + "\"}"),
         "loads[0].name: must be at most 60 characters (load 1)"},
        {"a name on two lines", loads(R"({"kind": "appliance", "va": 1, "name": "a\nb"})"),
         "loads[0].name: must be one line"},
        {"201 loads", many(201, range),
         "loads: a project holds at most 200 loads; this one has 201"},
        {"10,000 loads", many(10000, range), "this one has 10000"},
        {"26 cooking appliances", many(26, range), "at most 25 cooking appliances"},
        {"a 208Y/120 service", head + R"("loads": [], "serviceVoltage": "208Y/120"})",
         "serviceVoltage: a 208Y/120 V service cannot be calculated yet"},
        {"an unknown voltage", head + R"("loads": [], "serviceVoltage": "480"})",
         "serviceVoltage: must be \"120/240\" or \"208Y/120\""},
        {"an existing service without rating", head + R"("loads": [], "existing": {}})",
         "existing.serviceRating: is missing"},
        {"a measured peak without its record",
         head + R"("loads": [], "existing": {"serviceRating": 100, "measuredPeakKva": 5}})",
         "existing.record: is missing"},
        {"a job field of the wrong type", head + R"("loads": [], "job": {"name": 7}})",
         "job.name: must be a text"},
        {"deep nesting", head + R"("loads": [], "x": )" + std::string(5000, '['),
         "not valid JSON (too deeply nested"},
        {"not UTF-8", loads("{\"kind\": \"appliance\", \"va\": 1, \"name\": \"\xff\xfe\"}"),
         "not valid JSON (invalid UTF8"},
        {"a NUL after the object", std::string("{}\0", 3), "not valid JSON"},
        {"over 4 MB", std::string(kProjectFileMaxBytes + 1, ' '), "larger than 4 MB"},
    };
    for (const auto& c : cases)
        EXPECT_NE(problemOf(c.bytes).find(c.message), std::string::npos)
            << c.what << ": " << problemOf(c.bytes);
}

TEST(ProjectFile, ValidationOfAProjectBuiltInCode) {
    Project p;
    p.floorArea = std::numeric_limits<double>::quiet_NaN();
    p.loads.resize(2);
    p.loads[1].va = -5;
    p.loads[1].name = "Pump";
    p.existing = ExistingService{};
    p.existing->serviceRating = 0;
    std::vector<std::string> texts;
    for (const ProjectProblem& problem : validateProject(p))
        texts.push_back(problem.text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "floorArea: must be a number from 0 to 1,000,000",
                         "loads[1].va: must be a number from 0 to 1,000,000 (load 2, \"Pump\")",
                         "existing.serviceRating: must be a number above 0 and at most 6,000 "
                         "(amperes)"}));
}

TEST_F(TempFolder, WriteReplacesWholeAndReadsBack) {
    const fs::path path = dir_ / "house.ampl";
    const Project p = parsed(slurp(kData + "/full.ampl"));
    std::ofstream(path) << "old";
    ASSERT_FALSE(writeProjectFile(path, p));
    EXPECT_EQ(slurp(path), formatProject(p));
    const auto back = readProjectFile(path);
    ASSERT_TRUE(std::holds_alternative<Project>(back));
    EXPECT_EQ(std::get<Project>(back), p);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    EXPECT_TRUE(writeProjectFile(dir_ / "missing" / "house.ampl", p));
    EXPECT_NE(std::get<ProjectProblem>(readProjectFile(dir_)).text().find("no file"),
              std::string::npos);
}

TEST_F(TempFolder, ProjectFilesByNameOrContent) {
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    };
    EXPECT_TRUE(isProjectFile(dir_ / "absent.AMPL"));
    EXPECT_TRUE(isProjectFile(write("house.json", " {\"format\": \"ampleton-project\"}")));
    EXPECT_FALSE(isProjectFile(write("other.json", "{\"format\": \"other\"}")));
    EXPECT_FALSE(isProjectFile(write("house.dwl", "\"Dwelling File\"\r\n")));
    EXPECT_FALSE(isProjectFile(dir_));
}

} // namespace
} // namespace ampleton::editions
