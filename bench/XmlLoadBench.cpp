// Reading a content file strictly (tinyxml2, then the expat well-formedness pass) against tinyxml2
// alone, for a line-sized text and for a text at the size cap, the most a content file may cost.
#include "engine/services/XmlDocumentLoader.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <string>

namespace {

// A line file of about `bytes`: levels with a state and a few elements each, umlauts included.
std::string lineText(std::size_t bytes) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<storyline><storyname>Zürich</storyname>\n";
    for (int id = 1; text.size() < bytes; ++id) {
        text += "<level id=\"" + std::to_string(id) +
                "\" name=\"Fahrt über die Brücke\"><state type=\"driveState\"><startPosition position=\"0\"/>"
                "<targetPosition position=\"2\" name=\"C\"/><drivingTime>90</drivingTime></state></level>\n";
    }
    return text + "</storyline>\n";
}

const std::string& text(std::size_t bytes) {
    static const std::string line = lineText(8 * 1024);
    static const std::string capped = lineText(engine::XmlDocumentLoader::kDefaultMaxBytes - 1024);
    return bytes == 0 ? line : capped;
}

void TinyxmlOnly(benchmark::State& state) {
    const std::string& xml = text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.Parse(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

void Strict(benchmark::State& state) {
    const std::string& xml = text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(engine::XmlDocumentLoader::parse(xml, document).status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

// Argument 0: a line-sized file; 1: a file just below the cap.
BENCHMARK(TinyxmlOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Strict)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
