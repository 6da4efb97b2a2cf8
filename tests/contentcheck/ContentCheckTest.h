#pragma once

#include "tests/contentcheck/PackagedContent.h"
#include "tests/support/GameStateTest.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A name and where it was found.
struct NamedAt {
    std::string name;
    std::string where;
};

// One line per problem, so that a failure lists every gap at once.
inline std::string listed(const std::vector<std::string>& problems) {
    std::ostringstream out;
    for (const auto& problem : problems)
        out << "\n  " << problem;
    return out.str();
}

inline std::string joinedWords(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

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

    // A look-up gives the sets or languages that lack a name.
    using LookUp = std::function<std::vector<std::string>(const std::string&)>;

    static std::vector<std::string> missing(const std::vector<NamedAt>& names, const LookUp& lookUp) {
        std::vector<std::string> problems;
        for (const NamedAt& named : names)
            if (const auto gaps = lookUp(named.name); !gaps.empty())
                problems.push_back(named.where + ": \"" + named.name + "\" missing in " + joinedWords(gaps));
        return problems;
    }

private:
    std::unique_ptr<PackagedContent> m_content;
};
