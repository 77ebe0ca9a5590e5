#include "program/core/editions/Project.h"

#include "platform/text/cp1252.h"
#include "program/core/editions/Format.h"

#include <algorithm>
#include <cmath>

namespace ampleton::editions {

namespace {

class Checker {
public:
    void number(double value, double low, double high, std::string key) {
        if (!(std::isfinite(value) && value >= low && value <= high))
            add(std::move(key),
                "must be a number from " + formatNumber(low) + " to " + formatNumber(high));
    }
    void count(int value, int high, std::string key) {
        if (value < 0 || value > high)
            add(std::move(key), "must be a whole number from 0 to " + std::to_string(high));
    }
    // Line breaks are refused where a text is printed on one line.
    void text(const std::string& value, int maxCharacters, bool oneLine, std::string key) {
        if (cp1252::length(value) > std::size_t(maxCharacters))
            add(std::move(key), "must be at most " + std::to_string(maxCharacters) + " characters");
        else if (std::any_of(value.begin(), value.end(), [&](char c) {
                     const auto u = static_cast<unsigned char>(c);
                     return (u < 0x20 && (oneLine || (c != '\n' && c != '\t' && c != '\r'))) ||
                            u == 0x7F;
                 }))
            add(std::move(key), oneLine ? "must be one line without control characters"
                                        : "must not contain control characters");
    }
    void add(std::string key, std::string message) {
        problems_.push_back({std::move(key), load_, loadName_, std::move(message)});
    }
    void atLoad(int index, const std::string& name) {
        load_ = index;
        loadName_ = cp1252::length(name) <= std::size_t(limits::kNameCharacters) ? name : "";
    }
    void atProject() {
        load_.reset();
        loadName_.clear();
    }
    std::vector<ProjectProblem> take() { return std::move(problems_); }

private:
    std::vector<ProjectProblem> problems_;
    std::optional<int> load_;
    std::string loadName_;
};

} // namespace

std::string ProjectProblem::text() const {
    std::string out = key.empty() ? message : key + ": " + message;
    if (load) {
        out += " (load " + std::to_string(*load + 1);
        if (!loadName.empty())
            out += ", \"" + loadName + "\"";
        out += ")";
    }
    return out;
}

std::string loadKey(int index, std::string_view field) {
    std::string key = "loads[" + std::to_string(index) + "]";
    if (!field.empty())
        key.append(".").append(field);
    return key;
}

std::vector<ProjectProblem> validateProject(const Project& p) {
    Checker check;
    const Job& job = p.job;
    for (const auto& [field, key] : {std::pair{&job.name, "job.name"},
                                     {&job.address, "job.address"},
                                     {&job.owner, "job.owner"},
                                     {&job.permit, "job.permit"},
                                     {&job.preparedBy, "job.preparedBy"}})
        check.text(*field, limits::kJobFieldCharacters, true, key);
    check.text(job.notes, limits::kNotesCharacters, false, "job.notes");

    if (p.serviceVoltage == ServiceVoltage::Wye208Y_120)
        check.add("serviceVoltage",
                  "a 208Y/120 V service cannot be calculated yet: the methods and the conductor "
                  "sizes here are those of a 120/240 V single-phase service");
    check.number(p.floorArea, 0, limits::kArea, "floorArea");
    check.number(p.garageArea, 0, limits::kArea, "garageArea");
    check.count(p.smallApplianceCircuits, limits::kCircuits, "smallApplianceCircuits");
    check.count(p.laundryCircuits, limits::kCircuits, "laundryCircuits");

    const auto loads = int(p.loads.size());
    if (loads > limits::kLoads)
        check.add("loads", "a project holds at most " + std::to_string(limits::kLoads) +
                               " loads; this one has " + std::to_string(loads));
    const auto cooking = std::count_if(p.loads.begin(), p.loads.end(),
                                       [](const Load& l) { return l.kind == LoadKind::Cooking; });
    if (cooking > limits::kCookingAppliances)
        check.add("loads", "a project holds at most " + std::to_string(limits::kCookingAppliances) +
                               " cooking appliances (the rows of Table 220.55); this one has " +
                               std::to_string(cooking));
    for (int i = 0; i < std::min(loads, limits::kLoads); ++i) {
        const Load& load = p.loads[std::size_t(i)];
        check.atLoad(i, load.name);
        check.text(load.name, limits::kNameCharacters, true, loadKey(i, "name"));
        check.number(load.va, 0, limits::kVa, loadKey(i, "va"));
        check.number(load.supplementaryVa, 0, limits::kVa, loadKey(i, "supplementaryVa"));
    }
    check.atProject();

    if (p.existing) {
        const ExistingService& e = *p.existing;
        if (!(std::isfinite(e.serviceRating) && e.serviceRating > 0 &&
              e.serviceRating <= limits::kServiceRating))
            check.add("existing.serviceRating", "must be a number above 0 and at most " +
                                                    formatNumber(limits::kServiceRating) +
                                                    " (amperes)");
        if (e.measuredPeakKva)
            check.number(*e.measuredPeakKva, 0, limits::kMeasuredPeakKva,
                         "existing.measuredPeakKva");
    }
    return check.take();
}

} // namespace ampleton::editions
