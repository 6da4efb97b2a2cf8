/*
 * Answers whether a picture, sound or text exists in the generated content by asking the engine's
 * own file look-up and text table. Building the object points both at the content tree; each file
 * query then sets the search paths for one resource set and language, asks, and clears them again.
 * Both are shared singletons, so a later change to the asset root or the text table also changes
 * the answers given here.
 */
#include "tests/contentcheck/PackagedContent.h"

#include "app/ResourceSet.h"
#include "app/SearchPaths.h"
#include "content/Localization.h"
#include "engine/services/FileUtils.h"

#include <utility>

namespace {

// The game's own lists, the packaged mode (not downloaded): the writable folder plays no part.
std::vector<std::string> searchPaths(const std::string& resourceSet, const std::string& language) {
    const std::string writable = engine::FileUtils::getInstance().getWritablePath();
    std::vector<std::string> paths = SearchPaths::ImageEntries(writable, false, resourceSet);
    const std::vector<std::string> audio = SearchPaths::AudioEntries(writable, false, language);
    paths.insert(paths.end(), audio.begin(), audio.end());
    return paths;
}

} // namespace

// Search paths are cleared and old texts dropped before loading, so the table is read from this
// root and holds nothing from an earlier one.
PackagedContent::PackagedContent(std::string root) : m_root(std::move(root)) {
    engine::FileUtils::getInstance().setAssetRoot(m_root);
    engine::FileUtils::getInstance().setSearchPaths({});
    Localization::Instance()->Clear();
    Localization::Instance()->LoadFile("localization.xml");
}

const std::vector<std::string>& PackagedContent::resourceSets() {
    // The sets the launch picks for a phone, a phone HD and a tablet HD screen.
    static const std::vector<std::string> sets{ResourceSet::ForFrameHeight(320.0f).resource.directory,
                                               ResourceSet::ForFrameHeight(768.0f).resource.directory,
                                               ResourceSet::ForFrameHeight(1536.0f).resource.directory};
    return sets;
}

const std::vector<std::string>& PackagedContent::languages() {
    static const std::vector<std::string> codes{"de", "en", "es", "nl", "zh-cn"};
    return codes;
}

// Const for this object only: it replaces the engine's search paths and leaves them empty, not as
// they were before.
bool PackagedContent::found(const std::string& name, const std::vector<std::string>& paths) const {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths(paths);
    const bool exists = files.isFileExist(name);
    files.setSearchPaths({});
    return exists;
}

std::vector<std::string> PackagedContent::setsWithoutPicture(const std::string& name) const {
    std::vector<std::string> missing;
    for (const auto& set : resourceSets())
        if (!found(name, searchPaths(set, "en")))
            missing.push_back(set);
    return missing;
}

std::vector<std::string> PackagedContent::languagesWithoutSound(const std::string& name) const {
    std::vector<std::string> missing;
    for (const auto& language : languages())
        if (!found(name, searchPaths(resourceSets()[1], language)))
            missing.push_back(language);
    return missing;
}

std::vector<std::string> PackagedContent::languagesWithoutText(const std::string& key) const {
    const LocalizationNodeData* entry = Localization::Instance()->GetEntry(key);
    std::vector<std::string> missing;
    for (const auto& language : languages()) {
        // An unknown key counts as missing in all five languages.
        if (entry == nullptr) {
            missing.push_back(language);
            continue;
        }
        const auto text = entry->values.find(language);
        // An entry with an empty text counts as missing too.
        if (text == entry->values.end() || text->second.empty())
            missing.push_back(language);
    }
    return missing;
}
