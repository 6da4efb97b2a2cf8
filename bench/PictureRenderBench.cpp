// What drawing one picture costs: the heaviest kinds of the manifests (a track layout with its stations,
// a maze, a driver's cab) at the tablet scale, against a plain rectangle of the same size as baseline.
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/PictureKeys.h"
#include "tools/assetgen/PictureRenderer.h"
#include "tools/assetgen/TemplateLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Times the whole path from a manifest entry to a picture file, for four entries of rising variety
// held in this text. The templates and the manifest are loaded once per call, outside the timing;
// each iteration then computes the keys, expands the template to SVG and renders it to a temporary
// file. The registrations at the end pick entries by position, so reordering these lines means
// changing their indices.
const char* const kPictures = R"([Common]
baseline.png | flat | 1024x768 | fill=#336699
layout.png | layout | 1024x768 | layout=2 style=icons cards=26 board=#bfe7a0 edge=#f28c28
maze.png | maze | 512x512 | cells=9 seed=1 floor=#f4f7fb start=#d8ecff goal=#d8f5d0 wall=#141821
cab.png | cab | 1024x768 | c1=#2eaa40 dash=@dash_gauges
)";

void RenderPicture(benchmark::State& state, int index) {
    assetgen::TemplateLibrary library;
    std::string error;
    assetgen::Manifest manifest;
    if (!library.load(fs::path(RAILPLAY_ASSETS_DIR) / "pictures", error) ||
        !manifest.parseText(kPictures, "bench.pictures")) {
        state.SkipWithError((error + manifest.error()).c_str());
        return;
    }
    const assetgen::PictureEntry& entry = manifest.entries()[static_cast<size_t>(index)];
    // The process id keeps two runs at the same time from writing the same file.
    const fs::path target =
        fs::temp_directory_path() / ("assetgen_bench_" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        std::map<std::string, std::string> keys;
        std::string svg;
        // The chain stops at the first step that fails. Doubling the size renders a 1024x768 entry
        // at 2048x1536.
        if (!assetgen::computeKeys(entry, library, keys, error) ||
            !library.expand(entry.templateName, keys, svg, error) ||
            !assetgen::renderSvgToFile(svg, entry.width * 2, entry.height * 2, target, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // Simply returns false if a failed render left no file.
    fs::remove(target);
}

BENCHMARK_CAPTURE(RenderPicture, baseline_rectangle, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderPicture, layout_with_cards, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderPicture, hard_maze, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderPicture, drivers_cab, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
