#pragma once

#include <string>
#include <vector>

// The content tree the build generated, searched the way the packaged game searches it: pictures
// through the image folders of each resource set, sounds through the audio folders of each
// language, texts in the game's text table read from "localization.xml".
class PackagedContent {
public:
    // Makes the tree the asset root of the engine's file look-up and loads the text table.
    explicit PackagedContent(std::string root);

    // The folders of the three resource sets and the five language codes.
    static const std::vector<std::string>& resourceSets();
    static const std::vector<std::string>& languages();

    // What is missing where: the resource sets that lack the picture, the languages that lack
    // the sound or the text; empty when it is found everywhere.
    std::vector<std::string> setsWithoutPicture(const std::string& name) const;
    std::vector<std::string> languagesWithoutSound(const std::string& name) const;
    std::vector<std::string> languagesWithoutText(const std::string& key) const;

    const std::string& root() const { return m_root; }

private:
    bool found(const std::string& name, const std::vector<std::string>& searchPaths) const;

    std::string m_root;
};
