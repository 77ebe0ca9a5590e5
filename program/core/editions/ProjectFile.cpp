#include "program/core/editions/ProjectFile.h"

#include "platform/files/ReplacingFile.h"
#include "platform/text/cp1252.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/JsonText_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>

namespace ampleton::editions {

using detail::jsonList;
using detail::JsonMembers;

namespace {

// ---- reading ------------------------------------------------------------------------------------

template <class Code, std::size_t N>
std::string choices(const std::array<CodeName<Code>, N>& table) {
    std::string text = "must be ";
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            text += i + 1 == N ? " or " : ", ";
        text += "\"" + std::string(table[i].key) + "\"";
    }
    return text;
}

// The keys of one JSON object, read one by one; the first wrong value stops the reading.
class ObjectReader {
public:
    ObjectReader(const QJsonObject& object, std::string path, std::optional<ProjectProblem>& error,
                 std::optional<int> load = {})
        : object_(object), path_(std::move(path)), error_(error), load_(load) {}

    void fail(std::string_view key, std::string message) {
        if (!error_)
            error_ = ProjectProblem{keyPath(key), load_, loadName_, std::move(message)};
    }
    void setLoadName(const std::string& name) {
        if (cp1252::length(name) <= std::size_t(limits::kNameCharacters))
            loadName_ = name;
    }

    // A value that is present; a missing required key fails.
    std::optional<QJsonValue> take(std::string_view key, bool required) {
        known_.push_back(key);
        const auto it = object_.constFind(QLatin1String(key.data(), qsizetype(key.size())));
        if (it != object_.constEnd())
            return it.value();
        if (required)
            fail(key, "is missing");
        return std::nullopt;
    }

    void number(std::string_view key, double& out, double low, double high, bool required) {
        if (const auto v = take(key, required)) {
            if (v->isDouble() && v->toDouble() >= low && v->toDouble() <= high)
                out = v->toDouble();
            else
                fail(key,
                     "must be a number from " + formatNumber(low) + " to " + formatNumber(high));
        }
    }
    void count(std::string_view key, int& out, int high, bool required) {
        if (const auto v = take(key, required)) {
            const double d = v->toDouble(-1);
            if (v->isDouble() && d >= 0 && d <= high && d == std::floor(d))
                out = int(d);
            else
                fail(key, "must be a whole number from 0 to " + std::to_string(high));
        }
    }
    void flag(std::string_view key, bool& out) {
        if (const auto v = take(key, false)) {
            if (v->isBool())
                out = v->toBool();
            else
                fail(key, "must be true or false");
        }
    }
    void text(std::string_view key, std::string& out, bool required = false) {
        if (const auto v = take(key, required)) {
            if (v->isString())
                out = v->toString().toStdString();
            else
                fail(key, "must be a text in double quotes");
        }
    }
    template <class Code, std::size_t N>
    void code(std::string_view key, Code& out, const std::array<CodeName<Code>, N>& table,
              bool required) {
        if (const auto v = take(key, required)) {
            const auto code =
                v->isString() ? codeOf(table, v->toString().toStdString()) : std::nullopt;
            if (code)
                out = *code;
            else
                fail(key, choices(table));
        }
    }
    std::optional<QJsonObject> object(std::string_view key, bool required) {
        const auto v = take(key, required);
        if (!v)
            return std::nullopt;
        if (!v->isObject()) {
            fail(key, "must be an object { ... }");
            return std::nullopt;
        }
        return v->toObject();
    }

    // Every key not taken, kept for saving again.
    QJsonObject unknownKeys() const {
        QJsonObject unknown;
        for (auto it = object_.constBegin(); it != object_.constEnd(); ++it) {
            const std::string key = it.key().toStdString();
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                unknown.insert(it.key(), it.value());
        }
        return unknown;
    }

    std::string keyPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

private:
    const QJsonObject& object_;
    std::string path_;
    std::optional<ProjectProblem>& error_;
    std::optional<int> load_;
    std::string loadName_;
    std::vector<std::string_view> known_;
};

void readJob(const QJsonObject& object, Job& job, std::optional<ProjectProblem>& error) {
    ObjectReader r(object, "job", error);
    r.text("name", job.name);
    r.text("address", job.address);
    r.text("owner", job.owner);
    r.text("permit", job.permit);
    r.text("preparedBy", job.preparedBy);
    r.text("notes", job.notes);
    job.unknownKeys = r.unknownKeys();
}

void readLoad(const QJsonObject& object, int index, Load& load,
              std::optional<ProjectProblem>& error) {
    ObjectReader r(object, loadKey(index, ""), error, index);
    r.text("name", load.name);
    r.setLoadName(load.name);
    r.code("kind", load.kind, kLoadKinds, true);
    r.number("va", load.va, 0, limits::kVa, true);
    r.flag("motor", load.motor);
    r.flag("continuous", load.continuous);
    r.flag("new", load.isNew);
    r.flag("interlocked", load.interlocked);
    r.number("supplementaryVa", load.supplementaryVa, 0, limits::kVa, false);
    r.code("arrangement", load.arrangement, kHeatingArrangements, false);
    r.flag("onLaundryCircuit", load.onLaundryCircuit);
    load.unknownKeys = r.unknownKeys();
}

void readExisting(const QJsonObject& object, ExistingService& e,
                  std::optional<ProjectProblem>& error) {
    ObjectReader r(object, "existing", error);
    if (const auto rating = r.take("serviceRating", true)) {
        if (rating->isDouble() && rating->toDouble() > 0 &&
            rating->toDouble() <= limits::kServiceRating)
            e.serviceRating = rating->toDouble();
        else
            r.fail("serviceRating", "must be a number above 0 and at most " +
                                        formatNumber(limits::kServiceRating) + " (amperes)");
    }
    double peak = 0;
    const bool measured = object.contains(QLatin1String("measuredPeakKva"));
    r.number("measuredPeakKva", peak, 0, limits::kMeasuredPeakKva, false);
    if (measured)
        e.measuredPeakKva = peak;
    // Which record the peak comes from decides what 220.87 permits: never assumed.
    r.code("record", e.record, kMeasuredRecords, measured);
    r.code("interval", e.interval, kDemandIntervals, false);
    r.flag("renewables", e.renewables);
    e.unknownKeys = r.unknownKeys();
}

std::optional<ProjectProblem> readProject(const QJsonObject& top, Project& p) {
    std::optional<ProjectProblem> error;
    ObjectReader r(top, "", error);
    if (const auto format = r.take("format", false);
        !format || format->toString().toStdString() != kProjectFormat)
        return ProjectProblem{{},
                              {},
                              {},
                              "This is not an Ampleton project: it has no \"format\": \"" +
                                  std::string(kProjectFormat) + "\"."};
    if (const auto version = r.take("version", true)) {
        const double v = version->toDouble(-1);
        if (!version->isDouble() || v < 1 || v != std::floor(v))
            r.fail("version", "must be a whole number from 1");
        else if (v > kProjectVersion)
            return ProjectProblem{"version",
                                  {},
                                  {},
                                  "the project was saved by a newer Ampleton (file version " +
                                      jsonNumber(v) + "); this program reads version " +
                                      std::to_string(kProjectVersion) +
                                      " and refuses the file rather than read part of it"};
    }
    if (const auto edition = r.take("edition", true)) {
        const auto e = editionFromName(edition->toString().toStdString());
        if (e)
            p.edition = *e;
        else
            r.fail("edition", "must be \"NEC 2017\", \"NEC 2020\" or \"NEC 2023\"");
    }
    if (const auto job = r.object("job", false))
        readJob(*job, p.job, error);
    r.code("serviceVoltage", p.serviceVoltage, kServiceVoltages, false);
    r.number("floorArea", p.floorArea, 0, limits::kArea, true);
    r.number("garageArea", p.garageArea, 0, limits::kArea, false);
    r.count("smallApplianceCircuits", p.smallApplianceCircuits, limits::kCircuits, true);
    r.count("laundryCircuits", p.laundryCircuits, limits::kCircuits, true);
    if (const auto loads = r.take("loads", true)) {
        if (!loads->isArray()) {
            r.fail("loads", "must be a list [ ... ] of loads");
        } else if (const QJsonArray array = loads->toArray(); array.size() > limits::kLoads) {
            r.fail("loads", "a project holds at most " + std::to_string(limits::kLoads) +
                                " loads; this one has " + std::to_string(array.size()));
        } else {
            p.loads.resize(std::size_t(array.size()));
            for (int i = 0; i < int(array.size()) && !error; ++i) {
                if (array[i].isObject())
                    readLoad(array[i].toObject(), i, p.loads[std::size_t(i)], error);
                else
                    error = ProjectProblem{loadKey(i, ""), i, {}, "must be an object { ... }"};
            }
        }
    }
    if (const auto existing = r.object("existing", false)) {
        p.existing.emplace();
        readExisting(*existing, *p.existing, error);
    }
    p.unknownKeys = r.unknownKeys();
    return error;
}

// ---- writing ------------------------------------------------------------------------------------

std::string loadJson(const Load& l) {
    JsonMembers m;
    const Load defaults;
    m.text("kind", nameOf(kLoadKinds, l.kind).key);
    m.text("name", l.name);
    m.number("va", l.va);
    const auto applies = [&](LoadField field) {
        return loadFieldApplies(field, l.kind);
    };
    // The keys of the load's kind always; others only where they hold something.
    if (applies(LoadField::Motor) || l.motor)
        m.flag("motor", l.motor);
    if (applies(LoadField::Continuous) || l.continuous)
        m.flag("continuous", l.continuous);
    if (applies(LoadField::SupplementaryVa) || l.supplementaryVa != defaults.supplementaryVa)
        m.number("supplementaryVa", l.supplementaryVa);
    if (applies(LoadField::Interlocked) || l.interlocked)
        m.flag("interlocked", l.interlocked);
    if (applies(LoadField::Arrangement) || l.arrangement != defaults.arrangement)
        m.text("arrangement", nameOf(kHeatingArrangements, l.arrangement).key);
    if (applies(LoadField::OnLaundryCircuit) || l.onLaundryCircuit)
        m.flag("onLaundryCircuit", l.onLaundryCircuit);
    if (l.isNew)
        m.flag("new", true);
    m.unknown(l.unknownKeys);
    return m.oneLine();
}

} // namespace

ProjectOrProblem parseProject(std::string_view bytes) {
    if (bytes.size() > kProjectFileMaxBytes)
        return ProjectProblem{{},
                              {},
                              {},
                              "The file is larger than " +
                                  std::to_string(kProjectFileMaxBytes / (1024 * 1024)) +
                                  " MB; no project is that large."};
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return ProjectProblem{{},
                              {},
                              {},
                              "This is not a project file: it is not valid JSON (" +
                                  parseError.errorString().toStdString() + " at byte " +
                                  std::to_string(parseError.offset) + ")."};
    if (!document.isObject())
        return ProjectProblem{{}, {}, {}, "This is not a project file: it is no JSON object."};
    Project project;
    if (auto problem = readProject(document.object(), project))
        return *problem;
    if (auto problems = validateProject(project); !problems.empty())
        return problems.front();
    return project;
}

ProjectOrProblem readProjectFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return ProjectProblem{{}, {}, {}, "There is no file " + path.string() + "."};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kProjectFileMaxBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    if (in.bad() || (!in && !in.eof()))
        return ProjectProblem{{}, {}, {}, "The file " + path.string() + " cannot be read."};
    bytes.resize(std::size_t(in.gcount()));
    return parseProject(bytes);
}

std::string formatProject(const Project& p) {
    JsonMembers job;
    job.text("name", p.job.name);
    job.text("address", p.job.address);
    job.text("owner", p.job.owner);
    job.text("permit", p.job.permit);
    job.text("preparedBy", p.job.preparedBy);
    job.text("notes", p.job.notes);
    job.unknown(p.job.unknownKeys);

    std::vector<std::string> loads;
    for (const Load& load : p.loads)
        loads.push_back(loadJson(load));

    JsonMembers top;
    top.text("format", kProjectFormat);
    top.number("version", kProjectVersion);
    top.text("edition", editionName(p.edition));
    top.raw("job", job.oneLine());
    top.text("serviceVoltage", nameOf(kServiceVoltages, p.serviceVoltage).key);
    top.number("floorArea", p.floorArea);
    top.number("garageArea", p.garageArea);
    top.number("smallApplianceCircuits", p.smallApplianceCircuits);
    top.number("laundryCircuits", p.laundryCircuits);
    top.raw("loads", jsonList(loads, "  "));
    if (p.existing) {
        const ExistingService& e = *p.existing;
        JsonMembers existing;
        existing.number("serviceRating", e.serviceRating);
        if (e.measuredPeakKva)
            existing.number("measuredPeakKva", *e.measuredPeakKva);
        existing.text("record", nameOf(kMeasuredRecords, e.record).key);
        existing.text("interval", nameOf(kDemandIntervals, e.interval).key);
        existing.flag("renewables", e.renewables);
        existing.unknown(e.unknownKeys);
        top.raw("existing", existing.oneLine());
    }
    top.unknown(p.unknownKeys);
    return top.block("") + "\n";
}

std::error_code writeProjectFile(const std::filesystem::path& path, const Project& project) {
    return files::writeFileAtomically(path, formatProject(project));
}

bool isProjectFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == "." + std::string(kProjectExtension))
        return true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) > kProjectFileMaxBytes || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    char first = 0;
    if (!(in >> first) || first != '{')
        return false;
    in.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    return document.isObject() &&
           document.object().value(QLatin1String("format")).toString().toStdString() ==
               kProjectFormat;
}

} // namespace ampleton::editions
