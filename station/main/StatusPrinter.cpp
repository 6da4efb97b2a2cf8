/*
 * Compares the station with what the previous print() call saw and writes a time-stamped line for
 * each difference. The members hold that earlier view, so one printer should follow one station.
 * It has to be called often, because a change that is undone between two calls goes unseen.
 */
#include "station/main/StatusPrinter.h"

#include <cstdio>

namespace station {

namespace {

void stamp(const SimulatedStation& station, std::ostream& out) {
    char text[32];
    std::snprintf(text, sizeof text, "[%9.3f] ", station.time());
    out << text;
}

} // namespace

void StatusPrinter::print(const SimulatedStation& station, std::ostream& out) {
    // m_first is needed because an unregistered station equals the initial empty m_client, and "no
    // client" would not be printed at the start.
    if (m_first || station.registeredClient() != m_client) {
        m_client = station.registeredClient();
        stamp(station, out);
        out << (m_client ? "client " + m_client->toString() + " registered" : std::string("no client"))
            << '\n';
    }
    const LocoState loco = station.loco(SimulatedStation::kDrivenLocoAddress);
    // Of the functions only the light counts; switching another one prints nothing.
    if (m_first || loco.speedStep != m_loco.speedStep || loco.forward != m_loco.forward ||
        loco.light() != m_loco.light()) {
        m_loco = loco;
        stamp(station, out);
        out << "loco " << SimulatedStation::kDrivenLocoAddress << ": step " << loco.speedStep
            << (loco.forward ? " forward" : " backward") << ", light " << (loco.light() ? "on" : "off")
            << '\n';
    }
    bool detectorsChanged = m_first;
    for (int i = 0; i < Layout::kDetectors; ++i) {
        detectorsChanged = detectorsChanged || station.detectorOccupied(i) != m_detectors[i];
        // Refreshed for every detector even after a change is found, because the line below prints
        // from m_detectors.
        m_detectors[i] = station.detectorOccupied(i);
    }
    const bool positionDue =
        station.velocity() != 0.0 && station.time() - m_lastPositionTime >= kPositionPeriod;
    if (detectorsChanged || positionDue) {
        // A detector change restarts the period too: after one at 10.4 s, the next routine
        // position line is due at 11.4 s.
        m_lastPositionTime = station.time();
        char position[64];
        std::snprintf(position, sizeof position, "position %7.3f m, speed %6.3f m/s, detectors ",
                      station.position(), station.velocity());
        stamp(station, out);
        out << position;
        for (int i = 0; i < Layout::kDetectors; ++i) {
            if (station.layout().detector(i).present) {
                // With only A and C present and C occupied this gives "A- C# ".
                out << char('A' + i) << (m_detectors[i] ? "#" : "-") << ' ';
            }
        }
        out << (station.isSilent() ? "(silent)" : "") << '\n';
    }
    if (station.isSilent() != m_silent) {
        m_silent = station.isSilent();
        stamp(station, out);
        out << (m_silent ? "silent" : "answering again") << '\n';
    }
    const bool moving = station.velocity() != 0.0;
    // Needs a moving call before a standing one, so a loco that stands from the start prints no
    // such line.
    if (m_moving && !moving) {
        char stand[48];
        std::snprintf(stand, sizeof stand, "loco stands at %7.3f m", station.position());
        stamp(station, out);
        out << stand << '\n';
    }
    m_moving = moving;
    m_first = false;
}

} // namespace station
