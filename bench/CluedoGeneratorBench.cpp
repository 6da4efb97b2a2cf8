// Deduction puzzles generated per second at each difficulty, against copying the same state's data
// (the names, the fixed solution and a generated puzzle), the floor any generation stands on, in
// the same run. Prints puzzles per second per difficulty and the ratio to the copy.
#include "games/detective/deduction/CluedoLevelGenerator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

CluedoWords Words() {
    CluedoWords words;
    words.cities = {"Koeln", "Berlin", "Muenchen", "Salzburg", "Wien"};
    words.notPrefix = "nicht ";
    return words;
}

CluedoLevelGenerator::NameList Names() {
    CluedoLevelGenerator::NameList names;
    for (const char* name : {"Paul", "Lena", "Max", "Mia", "Ben"}) {
        names.push_back(std::make_shared<CluedoNameData>(name, false));
    }
    return names;
}

std::map<int, double> g_perSecond;

double PerSecond(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
}
double g_copiesPerSecond = 0;

void BM_Generate(benchmark::State& state) {
    const auto difficulty = static_cast<GameDifficulty>(state.range(0));
    const CluedoLevelGenerator::NameList names = Names();
    const CluedoWords words = Words();
    CluedoLevelGenerator* generator = CluedoLevelGenerator::Instance();
    long seed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::unique_ptr<CluedoLevelData> puzzle =
            generator->Generate(difficulty, names, "", RailroadTriggerPositionNone, ++seed, words);
        benchmark::DoNotOptimize(puzzle.get());
    }
    g_perSecond[difficulty] = PerSecond(state, start);
    state.counters["puzzles/s"] = g_perSecond[difficulty];
}

// The state's data as a level copy holds it: its names, the solution and one generated puzzle.
void BM_CopyStateData(benchmark::State& state) {
    const CluedoLevelGenerator::NameList names = Names();
    const std::unique_ptr<CluedoLevelData> puzzle =
        CluedoLevelGenerator::Instance()->Generate(2, names, "", RailroadTriggerPositionNone, 1, Words());
    const std::string solutionName = "Mia";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CluedoLevelGenerator::NameList nameCopy = names;
        std::string solutionCopy = solutionName;
        auto puzzleCopy = std::make_unique<CluedoLevelData>(*puzzle);
        benchmark::DoNotOptimize(nameCopy.data());
        benchmark::DoNotOptimize(solutionCopy.data());
        benchmark::DoNotOptimize(puzzleCopy.get());
    }
    g_copiesPerSecond = PerSecond(state, start);
    state.counters["copies/s"] = g_copiesPerSecond;
}

BENCHMARK(BM_CopyStateData);
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[] = {"easy", "medium", "hard"};
    for (const auto& [difficulty, perSecond] : g_perSecond) {
        std::printf(
            "deduction puzzles, %s: %.0f per second (%.1f times the time of a state copy; goal at least "
            "10000 per second)\n",
            names[difficulty], perSecond, perSecond > 0 ? g_copiesPerSecond / perSecond : 0.0);
    }
    return 0;
}
