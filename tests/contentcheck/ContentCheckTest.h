#pragma once

#include "tests/contentcheck/PackagedContent.h"
#include "tests/support/GameStateTest.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A fresh game state over the content tree of the build; skipped when the build makes no content.
class ContentCheckTest : public GameStateTest {
protected:
    static void SetUpTestSuite() {
        // The text table reads its files on first use: let that be the tree checked here.
        engine::FileUtils::getInstance().setAssetRoot(RAILPLAY_CONTENT_DIR);
        Localization::Instance();
    }
    void SetUp() override {
        if (!RAILPLAY_CONTENT_BUILT)
            GTEST_SKIP() << "content generation is off (RAILPLAY_CONTENT), nothing to check";
        GameStateTest::SetUp();
        m_content = std::make_unique<PackagedContent>(RAILPLAY_CONTENT_DIR);
        ASSERT_NE(Localization::Instance()->GetEntryCount(), 0u)
            << "no text table in " << RAILPLAY_CONTENT_DIR << " (is the content built?)";
    }
    void TearDown() override {
        Localization::Instance()->Clear();
        GameStateTest::TearDown();
    }

    const PackagedContent& content() const { return *m_content; }

    // One line per problem, so that a failure lists every gap at once.
    static std::string listed(const std::vector<std::string>& problems) {
        std::ostringstream out;
        for (const auto& problem : problems)
            out << "\n  " << problem;
        return out.str();
    }

    static std::string joinedWords(const std::vector<std::string>& words) {
        std::string text;
        for (const auto& word : words)
            text += (text.empty() ? "" : " ") + word;
        return text;
    }

private:
    std::unique_ptr<PackagedContent> m_content;
};
