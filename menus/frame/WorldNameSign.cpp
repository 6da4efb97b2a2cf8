/*
 * Hangs a board with the world's localized name on a home picture, in one call that keeps no
 * state. The board is placed by the picture's height and the name is fitted inside the board.
 */
#include "menus/frame/WorldNameSign.h"

#include "content/Localization.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

namespace {

// The header's board position is measured on a picture of this height.
constexpr float kHomePictureHeight = 768.0f;
constexpr float kNameFontSize = 44.0f;
// The name keeps clear of the board's rim.
constexpr float kRimX = 36.0f;
constexpr float kRimY = 16.0f;

} // namespace

// World 1 gets the detective board; every other value gets the park's. Each call adds a new board,
// so call it once per picture.
void WorldNameSign::AddTo(engine::Sprite* homePicture, StoryPackage world) {
    const engine::Size picture = homePicture != nullptr ? homePicture->getContentSize() : engine::Size();
    if (picture.height <= 0.0f) {
        return;
    }
    const bool detective = world == 1;
    engine::Sprite* board =
        SoundItemSupport::CreateSpriteOrEmpty(detective ? "sign_world_detective.png" : "sign_world_park.png");
    board->setName("world_sign");
    const float scale = picture.height / kHomePictureHeight;
    // The offset from the top is turned into a height from the bottom. For a picture 1536 high the
    // scale is 2 and the centre lies at 1024, 1536 - 390 = 1146.
    board->setPosition(kCentreX * scale, picture.height - kCentreFromTop * scale);
    homePicture->addChild(board, 1);

    engine::Label* name = SoundItemSupport::CreateCaption(
        Localization::Instance()->Localize(detective ? "world_sign_detective" : "world_sign_park"),
        kNameFontSize);
    const engine::Size size = board->getContentSize();
    // The rim is taken off on both sides: a board of 400 x 74 leaves 328 x 42 for the name.
    SoundItemSupport::FitLabel(name, kNameFontSize,
                               engine::Size(size.width - 2.0f * kRimX, size.height - 2.0f * kRimY));
    name->setTextColor(detective ? engine::Color4B(255, 210, 63, 255) : engine::Color4B::WHITE);
    name->setPosition(size.width / 2.0f, size.height / 2.0f);
    board->addChild(name);
}
