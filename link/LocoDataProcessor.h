#pragma once

#include "link/LocoData.h"

#include <functional>
#include <string>

// Turns the player's lever into a speed step for the loco played: clamps it to the type's top speed,
// turns the loco only at a standstill and sends a drive command only when step or direction changed.
class LocoDataProcessor {
public:
    using SpeedSender = std::function<void(int speed, bool forward)>;
    // The game state keeps the direction last asked for; the game installs this at start-up.
    using DirectionListener = std::function<void(bool forward)>;
    static void setDirectionListener(DirectionListener listener);

    // The parents' cap on every drive, the child's and the computer's: a fraction of each loco's top
    // speed, held between kMinSpeedCap and 1 for the whole process.
    static constexpr float kMinSpeedCap = 0.3f;
    static void SetSpeedCap(float fraction);
    static float GetSpeedCap();

    // Lever actions.
    static constexpr int kActionAccelerate = 1;
    static constexpr int kActionBrake = 2;
    static constexpr int kActionStrongAccelerate = 3;

    // Sends through Network::Instance().
    explicit LocoDataProcessor(const LocoData& loco);
    LocoDataProcessor(const LocoData& loco, SpeedSender sender);

    // loco supplies the factors (nullptr: the loco played); limit is the fraction of top speed allowed,
    // never more than the speed cap.
    void speedControlAction(int action, float amount, LocoData* loco, float limit, bool direction,
                            bool turbo);
    void speedControlAction(int action, float amount, LocoData* loco, bool direction, bool turbo);
    void sendSpeed(bool unused);
    void sendSpeedImmediatly(bool unused);
    void StopLoco();

    int getKmh(bool turbo) const;
    int getMaxSpeedInKmH(bool turbo) const;
    std::string getLocoSpeedKMHString(bool turbo) const;

    float getSpeed() const { return m_speed; }
    bool getDirection() const { return m_direction; }
    const LocoData& getLocoData() const { return m_loco; }

private:
    LocoData m_loco;
    SpeedSender m_sender;
    bool m_direction = true;
    bool m_sentDirection = true;
    float m_speed = 0.0f;
    // 100 is no step the processor ever sends first, so the first command always goes out.
    int m_sentSpeed = 100;
};
