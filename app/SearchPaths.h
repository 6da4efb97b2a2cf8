#pragma once

#include <string>
#include <vector>

// The ordered folders in which every picture, sound and line file is looked up.
class SearchPaths {
public:
    // The picture folders (entries 1 to 26) and the audio folders (27 to 45). fromWeb says the
    // generated resources come from the download folder (ending in "/") instead of the package.
    static std::vector<std::string> ImageEntries(const std::string& downloadFolder, bool fromWeb,
                                                 const std::string& resourceDirectory);
    static std::vector<std::string> AudioEntries(const std::string& downloadFolder, bool fromWeb,
                                                 const std::string& languageCode);
};
