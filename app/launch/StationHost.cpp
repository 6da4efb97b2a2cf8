#include "app/launch/StationHost.h"

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "link/Network.h"

#include <chrono>
#include <thread>

#include <utility>

namespace {

std::unique_ptr<StationHost>& host() {
    static std::unique_ptr<StationHost> instance;
    return instance;
}

} // namespace

StationHost::StationHost(std::unique_ptr<station::SimulatedStation> station)
    : m_station(std::move(station)) {}

StationHost* StationHost::Instance() {
    return host().get();
}

bool StationHost::Start(int layoutId, std::string& error) {
    Stop();
    station::Layout layout = station::Layout::shippedOrFallback(layoutId, error);
    if (!error.empty())
        return false;
    auto simulated = std::make_unique<station::SimulatedStation>(std::move(layout));
    if (!simulated->open(error))
        return false;
    host() = std::make_unique<StationHost>(std::move(simulated));
    StationHost* started = host().get();
    started->m_layoutId = layoutId;
    // Stepped with the frame's dt before the scenes run, so a report sent now is read next frame.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        started, [started](float dt) { started->Step(dt); }, false);
    return true;
}

void StationHost::Stop() {
    if (!host())
        return;
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(host().get());
    host()->m_station->close();
    host().reset();
}

void StationHost::Step(float dt) {
    const std::uint64_t sentBefore = m_station->datagramsSentToClient();
    const std::uint64_t readBefore = Network::Instance().GetAcceptedDatagramCount();
    m_station->step(dt);
    // Headless frames run faster than real time: give the link's receive thread the moment it needs
    // to read what was just sent, so a busy machine never makes the link miss an answer in time.
    const std::uint64_t expected = readBefore + (m_station->datagramsSentToClient() - sentBefore);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (Network::Instance().IsOpen() && Network::Instance().GetAcceptedDatagramCount() < expected &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

bool StationHost::SetLayout(int layoutId, std::string& error) {
    station::Layout layout = station::Layout::shippedOrFallback(layoutId, error);
    if (!error.empty())
        return false;
    m_station->setLayout(std::move(layout));
    m_layoutId = layoutId;
    return true;
}
