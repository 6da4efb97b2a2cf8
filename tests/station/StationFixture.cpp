/*
 * Runs a simulated station and a UDP client in one thread, so a test decides when the station
 * works and how far its clock moves. A test calls start() first, since the other steps use the
 * station it creates. Everything sent goes through exchange(), which uses a barrier command to
 * learn when the station has caught up, and advance() repeats that after each frame.
 */
#include "StationFixture.h"

#include <chrono>
#include <cmath>

namespace station_test {

namespace {

// A drive command for an address no test drives, and the station's answer to it.
const Bytes kBarrier = hex("0A 00 40 00 E4 13 3F FF 80 B7");
const Bytes kBarrierAnswer = hex("0E 00 40 00 EF 3F FF 04 80 00 00 00 00 AB");

} // namespace

const Bytes StationFixture::kStartSequence = hex("08 00 50 00 03 00 00 08");

station::Layout StationFixture::shipped(int id) {
    std::string error;
    auto layout = station::Layout::load(station::Layout::shippedPath(id), error);
    if (!layout) {
        // The failure is recorded without ending the test, and the fallback gives the caller a
        // layout to go on with.
        ADD_FAILURE() << error;
        return station::Layout::fallback();
    }
    return *layout;
}

Bytes StationFixture::driveCommand(int speedStep, bool forward, int address) {
    // Value 1 is the emergency stop, so moving steps are shifted up by one: step 1 is sent as 2
    // and step 50 as 51, or 0x33, which becomes 0xB3 when forward. Steps must stay at 126 or
    // below, or the value would run into the direction bit 0x80.
    const int value = speedStep == 0 ? 0 : speedStep + 1;
    Bytes bytes{0x0A,
                0x00,
                0x40,
                0x00,
                0xE4,
                0x13,
                static_cast<std::uint8_t>(address >> 8),
                static_cast<std::uint8_t>(address & 0xFF),
                static_cast<std::uint8_t>((forward ? 0x80 : 0) | value)};
    // The check byte covers only the bytes after length and header. For step 50 forward at address
    // 3, E4, 13, 00, 03 and B3 combine to 47.
    bytes.push_back(static_cast<std::uint8_t>(bytes[4] ^ bytes[5] ^ bytes[6] ^ bytes[7] ^ bytes[8]));
    return bytes;
}

void StationFixture::start(station::Layout layout, station::StationOptions options) {
    messages.clear();
    station = std::make_unique<station::SimulatedStation>(std::move(layout), std::move(options));
    // Set before open(), so that messages logged while opening are kept too.
    station->setLogger([this](const std::string& message) { messages.push_back(message); });
    std::string error;
    ASSERT_TRUE(station->open(error)) << error;
    ASSERT_NE(station->port(), 0);
}

std::vector<Bytes> StationFixture::exchange(const std::vector<Bytes>& datagrams) {
    for (const Bytes& datagram : datagrams) {
        send(datagram);
    }
    send(kBarrier);
    std::vector<Bytes> before;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        station->step(0.0);
        // The short wait lets stepping and reading alternate; an empty result only means another
        // round until the deadline.
        Bytes arrived = client.waitForOne(2);
        if (arrived == kBarrierAnswer) {
            return before;
        }
        if (!arrived.empty()) {
            before.push_back(std::move(arrived));
        }
    }
    ADD_FAILURE() << "the station never answered the barrier command";
    return before;
}

std::vector<StationFixture::Arrival> StationFixture::advance(double seconds, double frame) {
    std::vector<Arrival> arrivals;
    // Rounded because the division can land just below a whole number: 0.3 / 0.1 gives slightly
    // less than 3 and would otherwise lose a frame.
    const long frames = std::lround(seconds / frame);
    for (long i = 0; i < frames; ++i) {
        station->step(frame);
        for (Bytes& bytes : drain()) {
            arrivals.push_back({station->time(), std::move(bytes)});
        }
    }
    return arrivals;
}

} // namespace station_test
