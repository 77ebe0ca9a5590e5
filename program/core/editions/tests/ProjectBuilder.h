#pragma once
// Projects for tests: a dwelling of a given area and circuits with loads, and checks every method
// result must pass.

#include "program/core/editions/Calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ampleton::editions::test {

inline Project house(Edition edition, double floorArea, std::vector<Load> loads = {},
                     int smallApplianceCircuits = 2, int laundryCircuits = 1) {
    Project p;
    p.edition = edition;
    p.floorArea = floorArea;
    p.smallApplianceCircuits = smallApplianceCircuits;
    p.laundryCircuits = laundryCircuits;
    p.loads = std::move(loads);
    return p;
}

// Only the loads: no area and no circuits.
inline Project loadsOnly(Edition edition, std::vector<Load> loads) {
    return house(edition, 0, std::move(loads), 0, 0);
}

inline Load load(LoadKind kind, double va, std::string name = "") {
    Load l;
    l.kind = kind;
    l.va = va;
    l.name = std::move(name);
    return l;
}

inline Load motor(LoadKind kind, double va, std::string name = "") {
    Load l = load(kind, va, std::move(name));
    l.motor = true;
    return l;
}

inline Load heating(double va, HeatingArrangement arrangement) {
    Load l = load(LoadKind::Heating, va);
    l.arrangement = arrangement;
    return l;
}

inline Load heatPump(double compressor, double supplementary, bool interlocked) {
    Load l = load(LoadKind::HeatPump, compressor);
    l.supplementaryVa = supplementary;
    l.interlocked = interlocked;
    return l;
}

inline Load added(Load l) {
    l.isNew = true;
    return l;
}

// The va of the first step of that kind; fails the test where there is none.
inline double stepVa(const Steps& steps, StepId id) {
    const Step* step = findStep(steps, id);
    EXPECT_TRUE(step && step->va) << "no step " << int(id);
    return step && step->va ? *step->va : -1;
}

inline std::string stepText(const Steps& steps, StepId id) {
    const Step* step = findStep(steps, id);
    EXPECT_TRUE(step) << "no step " << int(id);
    return step ? step->text : "";
}

// The net computed load is what its counted steps add up to, and its step says so.
inline void expectNetIsCountedSteps(const Steps& steps, double net) {
    double sum = 0;
    for (const Step& s : steps)
        if (s.counted)
            sum += *s.va;
    EXPECT_DOUBLE_EQ(sum, net);
    EXPECT_DOUBLE_EQ(stepVa(steps, StepId::NetLoad), net);
}

inline std::string editionLabel(const ::testing::TestParamInfo<Edition>& info) {
    return std::string(editionName(info.param)).substr(4);
}

} // namespace ampleton::editions::test
