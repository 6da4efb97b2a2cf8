/*
 * Builds the folder lists for pictures and sounds by joining a source prefix, a fixed folder and
 * the resource directory or language code. The prefix depends on whether the resources come from
 * the download folder or the package. Entries are only ever appended, so their order is the order
 * in the code.
 */
#include "app/SearchPaths.h"

std::vector<std::string> SearchPaths::ImageEntries(const std::string& downloadFolder, bool fromWeb,
                                                   const std::string& d) {
    // In the package, generated pictures lie under "Resources_Gen/" while photos have no prefix,
    // hence two prefixes. With fromWeb both become the download folder. Parts are joined without
    // adding a slash, so that folder has to end in one.
    const std::string p = fromWeb ? downloadFolder : "Resources_Gen/";
    const std::string a = fromWeb ? downloadFolder : "";
    // The required pictures come from the package in both modes.
    std::vector<std::string> entries = {a + "Fotos/Fotos", "Resources_Gen/Required/" + d};
    static const char* const imageFolders[] = {
        "Common/",
        "Menu/",
        "Crafting/",
        "Menu/TaskArrows/",
        "ORBA Park/Character/",
        "ORBA Park/PG1/",
        "ORBA Park/Fahrt/",
        "ORBA Park/PG2/",
        "ORBA Park/PG2/BalancingTasks/",
        "ORBA Park/PG3/",
        "ORBA Park/PG3/Reaction/",
        "ORBA Park/PG4/",
        "ORBA Park/PG5/",
        "ORBA Park/PG5/Passenger/",
        "ORBA Detektiv/Fahrt/",
        "ORBA Detektiv/Character/",
        "ORBA Detektiv/DG1/",
        "ORBA Detektiv/DG2/",
        "ORBA Detektiv/DG2/Bag/",
        "ORBA Detektiv/DG3/",
        "ORBA Detektiv/DG3/Labyrinth/",
        "ORBA Detektiv/DG4/",
        "ORBA Detektiv/DG4/Cluedo/",
        "ORBA Detektiv/DG5/",
    };
    for (const char* folder : imageFolders) {
        // From the package, "Menu/" with "resources-phonehd" becomes
        // "Resources_Gen/Menu/resources-phonehd".
        entries.push_back(p + folder + d);
    }
    return entries;
}

std::vector<std::string> SearchPaths::AudioEntries(const std::string& downloadFolder, bool fromWeb,
                                                   const std::string& l) {
    const std::string a = fromWeb ? downloadFolder : "";
    // The first entry has no prefix, so the common sounds are looked up in the same place in both
    // modes.
    std::vector<std::string> entries = {
        "AUDIO/Common",
        a + "AUDIO/Driving",
        a + "AUDIO/ORBA Park/FG_MoreInfo/Common",
        a + "AUDIO/ORBA Park/FG_MoreInfo/" + l,
        a + "AUDIO/ORBA Park/FG1/Common",
        a + "AUDIO/ORBA Park/FG2/Common",
    };
    for (int story = 1; story <= 5; ++story) {
        // Story 3 with the code "de" gives "AUDIO/ORBA Park/FG3/de" when loading from the package.
        entries.push_back(a + "AUDIO/ORBA Park/FG" + std::to_string(story) + "/" + l);
    }
    entries.push_back(a + "AUDIO/ORBA Detektiv/DG_MoreInfo/Common");
    entries.push_back(a + "AUDIO/ORBA Detektiv/DG_MoreInfo/" + l);
    for (int story = 1; story <= 5; ++story) {
        entries.push_back(a + "AUDIO/ORBA Detektiv/DG" + std::to_string(story) + "/" + l);
    }
    // What the screens ask, spoken for children who cannot read yet.
    entries.push_back(a + "AUDIO/Screens/" + l);
    return entries;
}
