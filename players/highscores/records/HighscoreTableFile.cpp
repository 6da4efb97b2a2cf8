/*
 * Passes atomic writing on to FileUtils and moves a damaged table to a free name beside it.
 */
#include "players/highscores/records/HighscoreTableFile.h"

#include "engine/services/FileUtils.h"

bool HighscoreTableFile::WriteAtomically(const std::string& text, const std::string& path) {
    return engine::FileUtils::getInstance().writeStringToFileAtomically(text, path);
}

std::string HighscoreTableFile::KeepDamagedAside(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // Earlier damaged copies stay: each may hold results someone wants back.
    std::string keptAs = path + kDamagedSuffix;
    // The first copy has no number, so counting starts at 2: if "a.xml.damaged" is taken,
    // "a.xml.damaged-2" is tried next, and so on until a name is free.
    for (int number = 2; files.isAbsoluteFileExist(keptAs); ++number) {
        keptAs = path + kDamagedSuffix + "-" + std::to_string(number);
    }
    return files.renameFile(path, keptAs) ? keptAs : std::string();
}
