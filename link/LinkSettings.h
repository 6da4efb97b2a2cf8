#pragma once

#include <string>

// Where the command station is and which local port the link binds. Read from the settings store
// with the product's defaults; a desktop or test points it at loopback and binds port 0.
struct LinkSettings {
    static constexpr const char* kModuleAddressKey = "railplay.station.moduleAddress";
    static constexpr const char* kStationAddressKey = "railplay.station.address";
    static constexpr const char* kStationPortKey = "railplay.station.port";
    static constexpr const char* kLocalPortKey = "railplay.link.localPort";

    // The address every connection starts with, and the one chosen with SetUseTavorIPAdress.
    std::string moduleAddress = "192.168.15.2";
    std::string stationAddress = "192.168.0.111";
    int stationPort = 21105;
    int localPort = 21105;

    static LinkSettings fromUserDefault();
    // Applies a "HOST:PORT" option: both station addresses become HOST. False (settings unchanged)
    // when the text is not an IPv4 address and a port 1..65535.
    bool applyStationOption(const std::string& hostAndPort);
    // Keeps both station addresses and the port in the settings store and flushes it; false when the
    // file could not be written.
    bool storeStation() const;
};
