/*
 * Carries the station's addresses and ports between the settings store, a typed option and the
 * struct. Reading passes each field's initial value as the fallback for its key. An accepted
 * option changes only this object; storeStation is what writes it to the store, without the local
 * port.
 */
#include "link/LinkSettings.h"

#include "engine/services/UserDefault.h"

#include <arpa/inet.h>
#include <cstdlib>

LinkSettings LinkSettings::fromUserDefault() {
    const engine::UserDefault& store = engine::UserDefault::getInstance();
    LinkSettings settings;
    settings.moduleAddress = store.getStringForKey(kModuleAddressKey, settings.moduleAddress);
    settings.stationAddress = store.getStringForKey(kStationAddressKey, settings.stationAddress);
    settings.stationPort = store.getIntegerForKey(kStationPortKey, settings.stationPort);
    settings.localPort = store.getIntegerForKey(kLocalPortKey, settings.localPort);
    return settings;
}

bool LinkSettings::applyStationOption(const std::string& hostAndPort) {
    const std::string::size_type colon = hostAndPort.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string host = hostAndPort.substr(0, colon);
    const std::string portText = hostAndPort.substr(colon + 1);
    in_addr address{};
    // The host must be a dotted IPv4 address, so "localhost:21105" is refused. Allowing only
    // digits keeps out signs and spaces, and five of them at most keep strtol from overflowing.
    if (inet_pton(AF_INET, host.c_str(), &address) != 1 || portText.empty() ||
        portText.find_first_not_of("0123456789") != std::string::npos || portText.size() > 5) {
        return false;
    }
    const long port = std::strtol(portText.c_str(), nullptr, 10);
    if (port < 1 || port > 65535) {
        return false;
    }
    // With both addresses equal, switching between them keeps reaching the same host.
    moduleAddress = host;
    stationAddress = host;
    stationPort = static_cast<int>(port);
    return true;
}

bool LinkSettings::storeStation() const {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kModuleAddressKey, moduleAddress);
    store.setStringForKey(kStationAddressKey, stationAddress);
    store.setIntegerForKey(kStationPortKey, stationPort);
    return store.flush();
}
