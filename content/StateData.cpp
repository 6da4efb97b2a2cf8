/*
 * Reads a level's playable state from XML and answers questions about it during the game.
 * SerializeAttributes settles the type through the registry, then SerializeChildNode is given one
 * child element at a time and stores its value in the matching field. Fields whose element is
 * absent keep the defaults from the class. The queries at the end combine these fields with the
 * running game, the level and the registry's rows.
 */
#include "content/StateData.h"

#include "content/GameStateQueries.h"
#include "content/StateTypeRegistry.h"
#include "content/LevelData.h"
#include "content/Localization.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <iostream>

// Every copied field is listed by hand, so a new field that is missing here silently falls back to
// its default in each copy: a state with difficulty 2 yields a copy with -1. The targets vector is
// copied but its pointers are shared, so changing a target through one state changes it in the
// other.
StateData::StateData(const StateData& other)
    : XMLObject(other), type(other.type), typeName(other.typeName), backgroundMusic(other.backgroundMusic),
      showReverse(other.showReverse), showTurbo(other.showTurbo), locoType(other.locoType),
      directionReverse(other.directionReverse), precision(other.precision), drivingTime(other.drivingTime),
      startPosition(other.startPosition), startName(other.startName), targets(other.targets),
      targetPropability(other.targetPropability), fullBreakPropability(other.fullBreakPropability),
      buttonPropability(other.buttonPropability), maximumSpeedPropability(other.maximumSpeedPropability),
      intervall(other.intervall), showReactionButton0(other.showReactionButton0),
      showReactionButton1(other.showReactionButton1), showReactionButton2(other.showReactionButton2) {}

// Makes a plain StateData whatever the object's real class is, so a derived record has to override
// this to keep its own fields.
std::unique_ptr<StateData> StateData::DeepCopy() const {
    return std::make_unique<StateData>(*this);
}

std::unique_ptr<LevelData> StateData::GetNextRandomLevel(const LevelData* level) const {
    return nullptr;
}

void StateData::Print() {
    std::cout << "State " << typeName << " start " << static_cast<int>(startPosition) << " targets "
              << targets.size() << std::endl;
}

void StateData::SerializeAttributes() {
    typeName = AttributeValue("type");
    // An unregistered name sets the type to None, while typeName still holds the text as written.
    type = StringToStateType(typeName);
}

// Element names not listed here are passed over without a message, which lets a derived record
// call this and handle its own elements besides. A repeated element overwrites the earlier value,
// except for targetPosition, which adds another target.
void StateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    const std::string text = ElementText(child);
    if (name == "difficulty") {
        difficulty = StringToInt(text);
    } else if (name == "backgroundMusic") {
        backgroundMusic = text;
    } else if (name == "showReverse") {
        showReverse = StringToBool(text);
    } else if (name == "showTurbo") {
        showTurbo = StringToBool(text);
    } else if (name == "locoType") {
        locoType = StringToLocoType(text);
    } else if (name == "directionReverse") {
        // 0 drives forward, 2 lets chance decide, any other number drives backwards.
        const int value = StringToInt(text);
        // Chance is asked once, while the element is read; copies take over the drawn direction
        // and do not draw again.
        directionReverse = value == 2 ? (lrand48() % 2) == 1 : value != 0;
    } else if (name == "precision") {
        precision = StringToFloat(text);
    } else if (name == "drivingTime") {
        drivingTime = static_cast<float>(StringToInt(text));
    } else if (name == "startPosition") {
        const char* position = child->Attribute("position");
        const char* positionName = child->Attribute("name");
        startPosition = position != nullptr ? StringToRailroadTriggerPosition(position)
                                            : RailroadTriggerPositionNone;
        // Attribute returns null when the attribute is absent, and a std::string must not be
        // assigned a null pointer.
        startName = positionName != nullptr ? positionName : "";
    } else if (name == "targetPosition") {
        auto target = std::make_shared<RailroadTrigger>();
        const char* position = child->Attribute("position");
        const char* positionName = child->Attribute("name");
        if (position != nullptr) {
            target->position = StringToRailroadTriggerPosition(position);
        }
        target->name = positionName != nullptr ? positionName : "";
        targets.push_back(std::move(target));
    } else if (name == "targetPropability") {
        targetPropability = StringToInt(text);
    } else if (name == "fullBreakPropability") {
        fullBreakPropability = StringToInt(text);
    } else if (name == "buttonPropability") {
        buttonPropability = StringToInt(text);
    } else if (name == "maximumSpeedPropability") {
        maximumSpeedPropability = StringToInt(text);
    } else if (name == "intervall") {
        intervall = StringToInt(text);
    } else if (name == "showReactionButton0") {
        showReactionButton0 = StringToBool(text);
    } else if (name == "showReactionButton1") {
        showReactionButton1 = StringToBool(text);
    } else if (name == "showReactionButton2") {
        showReactionButton2 = StringToBool(text);
    } else if (name == "obstacle") {
        obstacle = StringToRailroadTriggerPosition(text);
    }
}

StateType StateData::StringToStateType(const std::string& text) {
    const StateTypeRow* row = StateTypeRegistry::Instance()->FindByXmlName(text);
    return row != nullptr ? row->type : StateType::None;
}

// In a single or multiplayer game that has been set up, the player's choice decides. Elsewhere the
// loco fixed by the state comes first, and selectedLocoType counts only when the state fixes none.
LocoType StateData::GetSelectedLocoType() const {
    const GameStateQueries* game = GameStateQueries::Current();
    if (game->HasGameSetup() && (game->IsSingleplayer() || game->IsMultiplayer())) {
        return game->GetCurrentPlayersSelectedLocoType();
    }
    return locoType != LocoTypeNone ? locoType : selectedLocoType;
}

// Draws from positions 0 to 2 until the result differs from the start: with start 1 only 0 or 2
// can come out. A start outside that range accepts the first draw.
RailroadTriggerPosition StateData::GetRandomPosition() const {
    long drawn = lrand48() % 3;
    while (drawn == static_cast<long>(startPosition)) {
        drawn = lrand48() % 3;
    }
    return static_cast<RailroadTriggerPosition>(drawn);
}

RailroadTriggerPosition StateData::GetNextPosition(RailroadTriggerPosition position, bool reverse) {
    const int current = static_cast<int>(position);
    if (current < 0 || current > 2) {
        return RailroadTriggerPositionNone;
    }
    // Positions form a ring: forwards 0, 1, 2 and back to 0, in reverse 0, 2, 1. Adding 2 equals
    // stepping back by one modulo 3 but avoids the negative remainder that 0 - 1 would give.
    return static_cast<RailroadTriggerPosition>(reverse ? (current + 2) % 3 : (current + 1) % 3);
}

std::string StateData::GetLocacedStateName() const {
    // The state held by the level takes precedence over this object, so a state attached to a
    // level shows the caption of the level's current state.
    const StateData* state = level != nullptr && level->state ? level->state.get() : this;
    const StateTypeRow* row = StateTypeRegistry::Instance()->Find(state->type);
    if (row == nullptr || row->captionKey.empty()) {
        return std::string();
    }
    return Localization::Instance()->Localize(row->captionKey);
}
