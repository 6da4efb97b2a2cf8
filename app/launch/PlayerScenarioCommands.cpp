/*
 * Registers commands for the profile screens and for the data behind them. No handler here steps a
 * frame, so a script has to let the game run with another command when it needs the screen to
 * react. For the photo picker, write-picture creates files and pictures-folder points the picker
 * at a folder. The two player checks read different places: expect-player asks for the signed-in
 * player in memory, while expect-profiles reads the saved file.
 */
#include "app/launch/PlayerScenarioCommands.h"

#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "content/SceneRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextFieldTTF.h"
#include "players/photos/PhotoPicker.h"
#include "players/profiles/PlayerProfileData.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <filesystem>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// The menus that open-menu accepts. Their script names come from SceneRouter::SceneName, so a
// further menu needs its key here and no separate name.
constexpr SceneRouter::SceneKey kMenus[] = {SceneRouter::SceneKey::SelectProfile,
                                            SceneRouter::SceneKey::About,
                                            SceneRouter::SceneKey::ParentsCorner,
                                            SceneRouter::SceneKey::NewProfile,
                                            SceneRouter::SceneKey::MultiplayerPlayerSelection,
                                            SceneRouter::SceneKey::LocoSelection};

// A one-colour PNG; the folders on the way are created.
CommandResult writePicture(const std::string& path, long width, long height) {
    // With an error code these calls report failure without throwing. The code is not examined: a
    // folder that could not be made shows up below as a picture that could not be written.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    std::filesystem::create_directories(file.parent_path(), error);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) {
        return std::string("no picture of that size: ") + SDL_GetError();
    }
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 90, 160, 220, 255));
    // The outcome is kept in a variable so that the surface is freed whether or not the save
    // worked. IMG_SavePNG returns 0 on success.
    const bool saved = IMG_SavePNG(picture, file.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    return saved ? "" : "could not write " + file.string();
}

} // namespace

void AddPlayerScenarioCommands(scenario::ScenarioRunner& runner) {
    runner.addCommand("open-menu", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        for (SceneRouter::SceneKey menu : kMenus) {
            if (line.words[1] != SceneRouter::SceneName(menu)) {
                continue;
            }
            engine::Scene* scene = SceneRouter::Instance()->CreateScene(menu);
            // A listed menu whose scene cannot be created gets its own message, apart from the one
            // for an unknown name after the loop.
            if (scene == nullptr) {
                return line.words[1] + " is not part of this build";
            }
            engine::Director::getInstance()->replaceScene(scene);
            return {};
        }
        return "no menu called \"" + line.words[1] + "\"";
    });
    runner.addCommand("type", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        engine::TextFieldTTF* field = engine::TextFieldTTF::getAttached();
        // Text goes to the field that is attached at this moment, so a script has to tap a field
        // before it types.
        if (field == nullptr) {
            return "no text field has the keyboard; tap one first";
        }
        field->insertText(line.rest(1));
        return {};
    });
    runner.addCommand("pictures-folder", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        std::error_code error;
        // A relative folder is resolved against the working directory now, so a later change of
        // that directory does not move it.
        PhotoPicker::SetPicturesFolder(std::filesystem::absolute(line.rest(1), error).string());
        return {};
    });
    runner.addCommand("write-picture", 3, 3, [](const ScenarioLine& line) -> CommandResult {
        long width = 0, height = 0;
        // The file is a single word here, unlike the folder above, because the sizes follow it.
        // Zero and negative sizes are refused before any folder is created.
        if (!scenario::parseInteger(line.words[2], width) || !scenario::parseInteger(line.words[3], height) ||
            width <= 0 || height <= 0) {
            return "expects FILE WIDTH HEIGHT";
        }
        return writePicture(line.words[1], width, height);
    });
    runner.addCommand("expect-player", 1, -1, [](const ScenarioLine& line) -> CommandResult {
        const PlayerProfileData* player = GOD::Instance()->GetSignedInPlayer();
        if (player == nullptr) {
            return "no player is signed in";
        }
        // The whole rest of the line has to equal the name exactly, including upper and lower
        // case.
        return player->name == line.rest(1) ? "" : "the signed-in player is \"" + player->name + "\"";
    });
    runner.addCommand("expect-profiles", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long count = 0;
        if (!scenario::parseInteger(line.words[1], count)) {
            return "expects a number of profiles";
        }
        // The file itself, as the next start will read it.
        const std::string path = PlayerProfileDataProvider::GetInstance()->GetFilePath();
        tinyxml2::XMLDocument document;
        // A file that is missing, malformed or without a root element is a failure of its own, so
        // even "expect-profiles 0" does not pass on it.
        if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || document.RootElement() == nullptr) {
            return path + " cannot be read";
        }
        long saved = 0;
        // Counts the direct child elements of the root, whatever their names: three children give
        // 3, and elements nested inside them add nothing.
        for (auto* profile = document.RootElement()->FirstChildElement(); profile != nullptr;
             profile = profile->NextSiblingElement()) {
            ++saved;
        }
        return saved == count ? "" : std::to_string(saved) + " profiles are saved in " + path;
    });
}
