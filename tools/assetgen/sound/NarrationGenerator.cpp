#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Process.h"
#include "tools/assetgen/ProcessCapture.h"
#include "tools/assetgen/sound/AudioEncoding.h"
#include "tools/assetgen/sound/GenerationStamp.h"
#include "tools/assetgen/sound/SpokenText.h"
#include "tools/assetgen/text/KeyValueFile.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

// Speech from the synthesiser has nothing above 11 kHz; 64 kbit/s mono at 44.1 kHz keeps it clear.
constexpr int kSpeechKbps = 64;

struct Voice {
    std::string name;
    std::string speed = "150";
};

struct Utterance {
    std::filesystem::path output; // relative, with the language folder
    std::string fileName;         // the name a sound action or the game asks for
    std::string language;
    std::string text;
    Voice voice;
    std::string seconds; // filled once spoken or found up to date
};

// espeak-ng marks a switch of language in its phonemes, "(en)" for English: a voice that reads a
// Chinese text as English words (the plain Mandarin voice with the romanised characters) is the wrong
// voice. The Latin-script voices switch for loanwords only, rightly ("Level" in German).
bool speaksItsOwnLanguage(const Utterance& utterance, const std::filesystem::path& textFile) {
    if (utterance.language != "zh-cn")
        return true;
    std::string phonemes;
    if (runProcessCapture({"espeak-ng", "-q", "-x", "-v", utterance.voice.name, "-f", textFile.string()},
                          phonemes) != 0) {
        std::cerr << "assetgen narration: espeak-ng could not read " << utterance.output.string() << "\n";
        return false;
    }
    if (phonemes.find("(en)") == std::string::npos)
        return true;
    std::cerr << "assetgen narration: voice " << utterance.voice.name << " reads part of "
              << utterance.output.string() << " as English (\"" << utterance.text
              << "\"); name a voice in voices.txt that reads " << utterance.language << "\n";
    return false;
}

bool speak(const Context& ctx, Utterance& utterance) {
    GenerationStamp stamp(ctx, utterance.output);
    const std::string recipe = "espeak-ng " + utterance.voice.name + " " + utterance.voice.speed + " | " +
                               encoderDescription(kSpeechKbps) + " | " + utterance.text;
    if (stamp.upToDate(recipe) && !stamp.value().empty()) {
        utterance.seconds = stamp.value();
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(stamp.output().parent_path(), ec);
    // The text goes through a file, so that nothing in it can be taken for an option.
    const std::filesystem::path textFile = temporaryPathFor(stamp.output()).string() + ".txt";
    const std::filesystem::path wav = temporaryPathFor(stamp.output()).string() + ".wav";
    bool good = writeTextAtomically(textFile, utterance.text) && speaksItsOwnLanguage(utterance, textFile);
    good = good && runProcess({"espeak-ng", "-v", utterance.voice.name, "-s", utterance.voice.speed, "-w",
                               wav.string(), "-f", textFile.string()}) == 0;
    if (!good)
        std::cerr << "assetgen narration: espeak-ng could not speak " << utterance.output.string() << "\n";
    // The speech itself is measured: its mp3 plays exactly as long (see encodeMp3).
    double seconds = 0;
    if (good && !measureSeconds(wav, seconds)) {
        std::cerr << "assetgen narration: cannot measure " << wav.string() << "\n";
        good = false;
    }
    good = good && encodeMp3(wav, stamp.output(), kSpeechKbps);
    std::filesystem::remove(textFile, ec);
    std::filesystem::remove(wav, ec);
    utterance.seconds = formatSeconds(seconds);
    return good && stamp.write(recipe, utterance.seconds);
}

bool loadVoices(const Context& ctx, std::map<std::string, Voice>& voices) {
    KeyValueFile file;
    std::string error;
    if (!file.load(ctx.assetsDir / "narration" / "voices.txt", error)) {
        std::cerr << "assetgen narration: " << error << "\n";
        return false;
    }
    for (const auto& language : LocalisationTable::languages()) {
        const auto* entry = file.find(language);
        if (entry == nullptr) {
            std::cerr << "assetgen narration: voices.txt names no voice for " << language << "\n";
            return false;
        }
        std::istringstream words(entry->value);
        Voice voice;
        words >> voice.name >> voice.speed;
        voices[language] = voice;
    }
    return true;
}

// audiotimestamps.xml: the length of every spoken sound per language, under the bare file name.
bool writeTimestamps(const Context& ctx, const std::vector<Utterance>& utterances) {
    std::map<std::string, std::map<std::string, std::string>> lengths;
    std::vector<std::string> order;
    for (const auto& utterance : utterances) {
        if (lengths.find(utterance.fileName) == lengths.end())
            order.push_back(utterance.fileName);
        lengths[utterance.fileName][utterance.language] = utterance.seconds;
    }
    const std::string xml = languageTableXml(
        "audiotimestamps", order,
        [&lengths](const std::string& name, const std::string& language) { return lengths[name][language]; });
    const auto target = ctx.outputDir / "audiotimestamps.xml";
    std::string current;
    if (readText(target, current) && current == xml)
        return true;
    return writeTextAtomically(target, xml);
}

// Story narration, spoken prompts and the screens' spoken texts: assets/narration/narration.txt maps
// each sound (its folder and file name, without the language folder) to the text keys it speaks, so
// that narration and caption always say the same; every language gets its copy in <folder>/<language>/.
bool generateNarration(const Context& ctx) {
    LocalisationTable texts;
    std::string error;
    if (!texts.load(ctx.assetsDir / "texts", error)) {
        std::cerr << "assetgen narration: " << error << "\n";
        return false;
    }
    std::map<std::string, Voice> voices;
    if (!loadVoices(ctx, voices))
        return false;
    KeyValueFile list;
    if (!list.load(ctx.assetsDir / "narration" / "narration.txt", error)) {
        std::cerr << "assetgen narration: " << error << "\n";
        return false;
    }
    std::vector<Utterance> utterances;
    std::set<std::string> names;
    for (const auto& entry : list.entries()) {
        const std::filesystem::path path(entry.key);
        const std::string where = "assetgen narration: narration.txt:" + std::to_string(entry.line) + ": ";
        if (path.extension() != ".mp3" || !names.insert(path.filename().string()).second) {
            std::cerr << where << "\"" << entry.key << "\" must be a .mp3 file name used once\n";
            return false;
        }
        SpokenText spokenText;
        if (!spokenText.parse(entry.value, error)) {
            std::cerr << where << error << "\n";
            return false;
        }
        for (const auto& language : LocalisationTable::languages()) {
            std::string spoken;
            if (!spokenText.compose(texts, language, spoken, error)) {
                std::cerr << where << error << "\n";
                return false;
            }
            utterances.push_back({path.parent_path() / language / path.filename(),
                                  path.filename().string(),
                                  language,
                                  spoken,
                                  voices[language],
                                  {}});
        }
    }
    if (!parallelFor(utterances.size(), ctx.jobs, [&](size_t i) { return speak(ctx, utterances[i]); }))
        return false;
    return writeTimestamps(ctx, utterances);
}

const GeneratorRegistration registration{"narration", generateNarration};

} // namespace
} // namespace assetgen
