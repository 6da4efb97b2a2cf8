#pragma once

#include "app/state/GOD.h"
#include "tests/support/RegisteredGames.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "players/profiles/PlayerProfileDataProvider.h"
#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every test starts from a fresh launch: fixture files as the asset root, an empty writable folder
// with its own settings, no profiles, the game state reset and English texts from the fixtures.
class GameStateTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::make_unique<TemporaryFolder>();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setAssetRoot(RAILPLAY_TEST_DATA);
        files.setSearchPaths({});
        files.setWritablePath(m_folder->path());
        engine::UserDefault::getInstance().setFilePath(m_folder->path() + "UserDefault.xml");
        PlayerProfileDataProvider::GetInstance()->Reload();
        GOD::Instance()->Reset();
        SceneRouter::Instance()->Clear();
        UseLanguage(engine::LanguageType::English);
    }

    void TearDown() override { SceneRouter::Instance()->Clear(); }

    // Registers the game's languages and makes the device speak this one.
    static void UseLanguage(engine::LanguageType language) {
        Localization* texts = Localization::Instance();
        texts->UseGameLanguages();
        texts->SetDeviceLanguage(language);
        GOD::Instance()->currentLanguage = texts->GetCurrentLanguage();
    }

    // A profile saved in the profile file and signed in.
    static PlayerProfileData* SignInNewPlayer(const std::string& name) {
        auto profile = std::make_unique<PlayerProfileData>();
        profile->name = name;
        PlayerProfileData* saved =
            PlayerProfileDataProvider::GetInstance()->saveNewPlayerProfile(std::move(profile));
        GOD::Instance()->SignInPlayer(saved);
        return saved;
    }

    const TemporaryFolder& folder() const { return *m_folder; }

private:
    std::unique_ptr<TemporaryFolder> m_folder;
};
