#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace station {

enum class World { Park, Detective };
enum class RouteKind { Loop, Line };

// One track layout: the route the loco runs on and where detectors A to E lie along it.
// Positions are metres along the route, growing in the forward direction. A loop may carry a
// spur that leaves it where the loop closes (position 0 = the loop's length). Entered forward (the
// default), forward travel past the loop's end runs into the spur up to its buffer stop, backward
// travel out of the spur rejoins the loop, and backward travel on the loop stays there. Entered
// backward, it is a siding the loco backs into: backward travel past position 0 runs into the spur,
// forward travel out of it rejoins the loop at 0, and forward travel on the loop stays there.
// Spur positions continue after the loop's length, growing towards the buffer stop.
class Layout {
public:
    static constexpr int kDetectors = 5;

    struct Detector {
        bool present = false;
        double start = 0.0;
        double length = 0.0;
    };

    // Reads the text format of station/README.md; on failure names the source and line in error.
    static std::optional<Layout> parse(const std::string& text, const std::string& sourceName,
                                       std::string& error);
    static std::optional<Layout> load(const std::string& path, std::string& error);
    // The shipped layout files, named after the layout picture ids: layout<id>.txt, installed beside
    // the program (bin/../share/railplay/layouts) or, in the build folder, the sources' layouts/.
    static std::string shippedPath(int id);
    // A loop with A, B and C, for when no layout file can be read.
    static Layout fallback();
    // The shipped layout with this id or, when it cannot be read, the fallback with error naming the file.
    static Layout shippedOrFallback(int id, std::string& error);

    const std::string& name() const { return m_name; }
    World world() const { return m_world; }
    RouteKind routeKind() const { return m_routeKind; }
    double trackLength() const { return m_trackLength; }
    double spurLength() const { return m_spurLength; }
    bool spurEnteredBackward() const { return m_spurBackward; }
    double routeLength() const { return m_trackLength + m_spurLength; }
    double startPosition() const { return m_startPosition; }
    double scale() const { return m_scale; }
    double topSpeedKmh() const { return m_topSpeedKmh; }
    const Detector& detector(int index) const { return m_detectors[index]; }
    // The indices (0 to 4 = A to E) of the detectors the layout has, in that order.
    std::vector<int> presentDetectors() const;
    bool covers(int index, double position) const;
    // The detector whose stretch lies nearest to position, when it is at most reach metres away
    // (round the loop on a loop); -1 when none is.
    int nearestDetector(double position, double reach) const;
    // Detector A to E has the address 1 to 5; its RFID tag depends on the world.
    static int detectorAddress(int index) { return index + 1; }
    int detectorTag(int index) const;

    // Moves position by distance (negative = backward); true when a buffer stop halted the move.
    bool move(double& position, double distance) const;

private:
    bool moveWithSiding(double& position, double distance) const;

    std::string m_name;
    World m_world = World::Park;
    RouteKind m_routeKind = RouteKind::Loop;
    double m_trackLength = 0.0;
    double m_spurLength = 0.0;
    bool m_spurBackward = false;
    double m_startPosition = 0.0;
    double m_scale = 87.0;
    double m_topSpeedKmh = 300.0;
    std::array<Detector, kDetectors> m_detectors{};
};

} // namespace station
