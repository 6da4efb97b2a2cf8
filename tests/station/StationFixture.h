#pragma once

#include "UdpClient.h"

#include "station/SimulatedStation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace station_test {

// The station on a free loopback port with one client beside it.
class StationFixture : public ::testing::Test {
protected:
    struct Arrival {
        double time;
        Bytes bytes;
    };

    static station::Layout shipped(int id);
    static Bytes driveCommand(int speedStep, bool forward, int address = 3);
    static const Bytes kStartSequence;

    void start(station::Layout layout, station::StationOptions options = {});
    void send(const Bytes& datagram) const { client.sendTo(station->port(), datagram); }
    // Sends the datagrams and then a command the station always answers, steps the station without
    // advancing its time until that answer is back, and returns what arrived before it. Loopback keeps
    // the order, so nothing the station sent before is missed.
    std::vector<Bytes> exchange(const std::vector<Bytes>& datagrams);
    std::vector<Bytes> drain() { return exchange({}); }
    // Registers the client and takes the station's first reports.
    std::vector<Bytes> registerClient() { return exchange({kStartSequence}); }
    void drive(int speedStep, bool forward) { exchange({driveCommand(speedStep, forward)}); }
    // Steps the station frame by frame and collects what it sent, stamped with the station's time.
    std::vector<Arrival> advance(double seconds, double frame = 0.01);

    std::unique_ptr<station::SimulatedStation> station;
    UdpClient client;
    std::vector<std::string> messages;
};

} // namespace station_test
