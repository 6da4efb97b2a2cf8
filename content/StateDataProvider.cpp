/*
 * Finds the registry row for a type text, lets the row's factory build the record, then sets name
 * and type on it, so factories need not do so themselves.
 */
#include "content/StateDataProvider.h"

#include "content/StateTypeRegistry.h"

StateDataProvider* StateDataProvider::Instance() {
    static StateDataProvider instance;
    return &instance;
}

std::unique_ptr<StateData> StateDataProvider::CreateStateData(const std::string& typeText) const {
    const StateTypeRow* row = StateTypeRegistry::Instance()->FindByXmlName(typeText);
    if (row == nullptr) {
        return nullptr;
    }
    std::unique_ptr<StateData> state = row->createStateData();
    state->typeName = typeText;
    state->type = row->type;
    return state;
}
