/*
 * Keeps one row per state type and answers lookups by type or XML name. Register refuses
 * incomplete or duplicate rows, and the lookups rely on that. The pointers handed out lead into
 * the map, whose entries stay in place when further rows are added.
 */
#include "content/StateTypeRegistry.h"

#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"

#include <cstdlib>
#include <iostream>

StateTypeRegistry* StateTypeRegistry::Instance() {
    static StateTypeRegistry instance;
    return &instance;
}

void StateTypeRegistry::Register(StateTypeRow row) {
    if (row.type == StateType::None || row.xmlName.empty() || !row.createStateData) {
        std::cerr << "state types: the row \"" << row.xmlName << "\" needs a type, a name and a record"
                  << std::endl;
        std::abort();
    }
    if (IsRegistered(row.type) || FindByXmlName(row.xmlName) != nullptr) {
        std::cerr << "state types: \"" << row.xmlName << "\" (type " << static_cast<int>(row.type)
                  << ") is registered twice" << std::endl;
        std::abort();
    }
    // The key is copied first because the row is moved from in the next call.
    const StateType type = row.type;
    m_rows.emplace(type, std::move(row));
}

const StateTypeRow* StateTypeRegistry::Find(StateType type) const {
    auto found = m_rows.find(type);
    return found != m_rows.end() ? &found->second : nullptr;
}

const StateTypeRow* StateTypeRegistry::FindByXmlName(const std::string& xmlName) const {
    // The map is sorted by type, so a name needs a scan; Register keeps names unique, so at most
    // one row matches.
    for (const auto& [type, row] : m_rows) {
        if (row.xmlName == xmlName) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<const StateTypeRow*> StateTypeRegistry::Rows() const {
    std::vector<const StateTypeRow*> rows;
    for (const auto& [type, row] : m_rows) {
        rows.push_back(&row);
    }
    return rows;
}

engine::Scene* StateTypeRegistry::CreateDrivingScene(StateData* state, LevelData* level) const {
    const StateTypeRow* row = state != nullptr ? Find(state->type) : nullptr;
    if (row != nullptr && row->createDrivingScene) {
        // A factory may return null; that ends in the same message as a missing state, row or
        // factory, where -1 stands for an absent state or level.
        if (engine::Scene* scene = row->createDrivingScene(state, level)) {
            return scene;
        }
    }
    std::string line = level != nullptr && level->story != nullptr ? level->story->storyname : std::string();
    std::cout << "scene: driving scene of state type "
              << (state != nullptr ? static_cast<int>(state->type) : -1) << " (level "
              << (level != nullptr ? level->id : -1) << " of \"" << line << "\")" << std::endl;
    return nullptr;
}
