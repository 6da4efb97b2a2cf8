/*
 * Checks where the link's addresses and ports come from: built-in defaults, values kept in
 * UserDefault, or a station option of the form address:port. Stored values replace the defaults
 * when fromUserDefault reads them, while applyStationOption changes an existing LinkSettings in
 * place and reports whether it took the text.
 */
#include "link/LinkSettings.h"
#include "TemporarySettings.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkSettings, DefaultsAreTheProductsAddresses) {
    // Created before the settings are read, since the defaults show only as long as no value is
    // stored.
    TemporarySettings temporary;
    const LinkSettings settings = LinkSettings::fromUserDefault();
    EXPECT_EQ(settings.moduleAddress, "192.168.15.2");
    EXPECT_EQ(settings.stationAddress, "192.168.0.111");
    EXPECT_EQ(settings.stationPort, 21105);
    EXPECT_EQ(settings.localPort, 21105);
}

TEST(LinkSettings, StoredValuesWin) {
    TemporarySettings temporary;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(LinkSettings::kModuleAddressKey, "10.0.0.2");
    store.setStringForKey(LinkSettings::kStationAddressKey, "10.0.0.3");
    store.setIntegerForKey(LinkSettings::kStationPortKey, 4000);
    // A stored 0 is a real value and must come back as 0, not be taken for a missing entry and
    // replaced by 21105.
    store.setIntegerForKey(LinkSettings::kLocalPortKey, 0);
    const LinkSettings settings = LinkSettings::fromUserDefault();
    EXPECT_EQ(settings.moduleAddress, "10.0.0.2");
    EXPECT_EQ(settings.stationAddress, "10.0.0.3");
    EXPECT_EQ(settings.stationPort, 4000);
    EXPECT_EQ(settings.localPort, 0);
}

// Address and port count only for accepted texts; for refused ones the test compares with the
// settings as they were before.
struct OptionCase {
    const char* text;
    bool accepted;
    const char* address;
    int port;
};

// Takes a dotted IPv4 address and a port from 1 to 65535. Host names, IPv6, a missing port, a sign
// or trailing characters are refused, and a refused text must leave every setting as it was.
TEST(LinkSettings, StationOption) {
    const OptionCase cases[] = {
        {"127.0.0.1:21106", true, "127.0.0.1", 21106},
        {"192.168.0.111:1", true, "192.168.0.111", 1},
        {"10.1.2.3:65535", true, "10.1.2.3", 65535},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {"127.0.0.1:80x", false, "", 0},
        {"127.0.0.1:-5", false, "", 0},
        {"127.0.0.1", false, "", 0},
        {"localhost:21105", false, "", 0},
        {"::1:21105", false, "", 0},
        {"", false, "", 0},
    };
    for (const OptionCase& entry : cases) {
        LinkSettings settings;
        // Differs from the default 21105, so the last check would notice an option that touched
        // the local port.
        settings.localPort = 0;
        const LinkSettings before = settings;
        EXPECT_EQ(settings.applyStationOption(entry.text), entry.accepted) << entry.text;
        // An accepted address goes into both the module and the station address, so both are
        // checked against the same text.
        const std::string address = entry.accepted ? entry.address : before.moduleAddress;
        EXPECT_EQ(settings.moduleAddress, address) << entry.text;
        EXPECT_EQ(settings.stationAddress, entry.accepted ? entry.address : before.stationAddress)
            << entry.text;
        EXPECT_EQ(settings.stationPort, entry.accepted ? entry.port : before.stationPort) << entry.text;
        EXPECT_EQ(settings.localPort, 0) << entry.text;
    }
}

} // namespace
