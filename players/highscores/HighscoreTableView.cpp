/*
 * Builds the contents of the ranking pop-up: a title, a header row and the first results of the
 * record provider. The provider must already hold the wanted table, because Create reads it
 * without loading anything. Rows appear in the provider's order, with no sorting here, and
 * positions are measured from the middle of the pop-up. Player and loco names are looked up from
 * the ids in each result.
 */
#include "players/highscores/HighscoreTableView.h"

#include "content/Localization.h"
#include "content/StoryData.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "link/LocoDataProvider.h"
#include "menus/frame/PopupController.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <algorithm>

namespace {

constexpr float kFontSize = 35.0f;
// Left edges of points, player, loco and date, as fractions of the pop-up's width.
constexpr float kColumns[] = {0.08f, 0.27f, 0.55f, 0.75f};

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

engine::Label* Cell(const std::string& text, float size, float x, float y, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(text, HighscoreTableView::kHeaderFont, size);
    // Anchored at the left middle, so texts of different lengths start at the same x and share a
    // centre line.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

} // namespace

std::string HighscoreTableView::Title(const StoryData& line, int difficulty) {
    std::string title =
        L("ranking") + ": " + Localization::Instance()->Localize(line.storyButtonNameLoca) + " - ";
    switch (difficulty) {
    case 0:
        return title + L("easy");
    case 1:
        return title + L("medium");
    case 2:
        return title + L("hard");
    // Any other difficulty leaves the title ending in " - " with no level name.
    default:
        return title;
    }
}

// Tries sizes 35, 33, 31 and so on down to 3, measuring a throwaway label each time, and returns
// the first that is narrower than a quarter of the visible width and lower than 40. On a width of
// 1280 the name must stay under 320. If none fits, the result is 1.
float HighscoreTableView::PlayerNameFontSize(const std::string& name) {
    const float limit = engine::Director::getInstance()->getVisibleSize().width / 4.0f;
    for (float size = kFontSize; size > 1.0f; size -= 2.0f) {
        const engine::Size fit = engine::Label::createWithTTF(name, kFitFont, size)->getContentSize();
        if (fit.width < limit && fit.height < 40.0f) {
            return size;
        }
    }
    return 1.0f;
}

engine::Node* HighscoreTableView::Create(const StoryData& line, const PopupController& popup,
                                         bool highlightNewest) {
    const engine::Size size = popup.getContentSize();
    const float w = size.width;
    const float h = size.height;
    float columns[4];
    for (int i = 0; i < 4; ++i) {
        // Shifts the fraction so that 0 is the middle: a width of 1000 gives -420, -230, 50 and
        // 250.
        columns[i] = w * kColumns[i] - w / 2.0f;
    }
    engine::Node* table = engine::Node::create();
    table->setName("highscoreTable");
    const float headerY = h / 2.0f - 90.0f;
    const std::string headers[] = {L("points"), L("player"), L("loco"), L("date")};
    for (int i = 0; i < 4; ++i) {
        table->addChild(Cell(headers[i], kFontSize, columns[i], headerY, line.worldColor), 1);
    }
    const auto& results = BaseHighScoreDataProvider::Instance()->GetHighscores();
    // The newest result is taken to be the one whose id is the count less one: among 12 results,
    // id 11.
    const int newest = static_cast<int>(results.size()) - 1;
    // An empty table gives no rows, leaving just the headers.
    const int rows = std::min(kShownRows, static_cast<int>(results.size()));
    for (int i = 0; i < rows; ++i) {
        const BaseHighScoreData& result = *results[static_cast<size_t>(i)];
        // Created at height 0 first, because the row's y depends on the height of this label.
        engine::Label* points =
            Cell(std::to_string(result.points), kFontSize, columns[0], 0.0f, engine::Color3B::BLACK);
        const float rowHeight = points->getContentSize().height;
        // The extra 1 leaves the header its own line. With the header at 210 and a row height of
        // 40, the first row is at 160 and the second at 110.
        const float y = headerY - (rowHeight + 10.0f) * static_cast<float>(i + 1);
        points->setPositionY(y);
        points->setName("row" + std::to_string(i + 1));
        table->addChild(points, 1);
        const std::string name =
            PlayerProfileDataProvider::GetInstance()->GetPlayerNameFromID(result.player_id);
        table->addChild(Cell(name, PlayerNameFontSize(name), columns[1], y, engine::Color3B::BLACK), 1);
        const std::string loco =
            LocoDataProvider::Instance().GetLocoNameAccordingToStoryPackage(line.package, result.locoType);
        table->addChild(Cell(loco, kFontSize, columns[2], y, engine::Color3B::BLACK), 1);
        table->addChild(Cell(result.date, kFontSize, columns[3], y, engine::Color3B::BLACK), 1);
        // The id is compared, not the row number, so the band follows the result to its rank. A
        // newest result ranked below the shown rows gets no band.
        if (highlightNewest && result.highscore_id == newest) {
            engine::DrawNode* band = engine::DrawNode::create();
            band->setName("highlightedRow" + std::to_string(i + 1));
            const engine::Vec2 corners[] = {{-w * 0.46f, y - rowHeight / 2.0f},
                                            {w * 0.46f, y - rowHeight / 2.0f},
                                            {w * 0.46f, y + rowHeight / 2.0f},
                                            {-w * 0.46f, y + rowHeight / 2.0f}};
            const engine::Color3B world = line.worldColor;
            // The line's colour has channels from 0 to 255, while Color4F takes 0 to 1; the 0.7
            // makes the band partly see-through.
            band->drawPolygon(corners, 4,
                              engine::Color4F(world.r / 255.0f, world.g / 255.0f, world.b / 255.0f, 0.7f),
                              0.0f, engine::Color4F(0.2f, 0.2f, 0.2f, 1.0f));
            // Order 0 puts the band behind the texts, which are added at 1, although it is added
            // after them.
            table->addChild(band, 0);
        }
    }
    return table;
}
