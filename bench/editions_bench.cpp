// The current-edition calculation of a large project: the window recalculates it on every
// keystroke, so all four methods together must stay far below a millisecond.
#include "program/core/editions/CalculationOutput.h"
#include "program/core/editions/ProjectFile.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ampleton::editions;

// 200 loads of every kind (25 of them cooking, the most a project holds), an existing service
// with a measured peak, and some loads new.
Project largeProject() {
    Project p;
    p.floorArea = 6400;
    p.garageArea = 900;
    p.smallApplianceCircuits = 4;
    p.laundryCircuits = 2;
    int cooking = 0;
    for (int i = 0; i < limits::kLoads; ++i) {
        Load l;
        l.kind = kLoadKinds[std::size_t(i) % kLoadKinds.size()].code;
        if (l.kind == LoadKind::Cooking && ++cooking > limits::kCookingAppliances)
            l.kind = LoadKind::Appliance;
        l.name = "Load " + std::to_string(i + 1);
        l.va = 300 + 97.0 * (i % 120);
        l.motor = i % 3 == 0;
        l.isNew = i % 5 == 0;
        l.supplementaryVa = l.kind == LoadKind::HeatPump ? 5000 : 0;
        l.interlocked = i % 2 == 0;
        l.arrangement = kHeatingArrangements[std::size_t(i / 9) % kHeatingArrangements.size()].code;
        p.loads.push_back(l);
    }
    p.existing = ExistingService{};
    p.existing->serviceRating = 200;
    p.existing->measuredPeakKva = 18.5;
    return p;
}

void BM_CalculateFourMethods(benchmark::State& state) {
    const Project p = largeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculate(p));
}
BENCHMARK(BM_CalculateFourMethods)->Unit(benchmark::kMicrosecond);

void BM_CalculationJson(benchmark::State& state) {
    const Calculation c = calculate(largeProject());
    for (auto _ : state)
        benchmark::DoNotOptimize(calculationJson(c));
}
BENCHMARK(BM_CalculationJson)->Unit(benchmark::kMicrosecond);

void BM_ReadProject(benchmark::State& state) {
    const std::string text = formatProject(largeProject());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseProject(text));
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMicrosecond);

} // namespace
