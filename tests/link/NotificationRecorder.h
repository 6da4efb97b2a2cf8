/*
 * Subscribes to a fixed list of notifications for as long as the recorder exists and turns every
 * one it hears into a plain value that a test can compare. Posts pile up in arrival order until
 * take hands them over. The static builders make the expected values, and describe uses the same
 * builders for the recorded ones, so both sides fill unused fields alike.
 */
#pragma once

#include "engine/base/Value.h"
#include "engine/services/NotificationCenter.h"
#include "link/DetectorData.h"

#include <ostream>
#include <string>
#include <vector>

// Records the link's notifications in the order they are posted, with what their objects carried.
class NotificationRecorder {
public:
    struct Post {
        std::string name;
        // For detector reports: the report's fields; for boolean objects: occupied holds the value.
        int position = RailroadTriggerPositionNone;
        bool occupied = false;
        int rawTag = 0;
        // Tells a post without an object from one carrying false: plain and trigger with false
        // differ in this field alone.
        bool hasObject = false;

        bool operator==(const Post& other) const {
            return name == other.name && position == other.position && occupied == other.occupied &&
                   rawTag == other.rawTag && hasObject == other.hasObject;
        }
    };

    NotificationRecorder() {
        for (const char* name : kNames) {
            // The callback holds the this pointer, so the recorder has to stay at its address
            // until the destructor removes the observers.
            engine::NotificationCenter::getInstance().addObserver(
                this, name, [this, name](engine::Ref* object) { m_posts.push_back(describe(name, object)); });
        }
    }
    ~NotificationRecorder() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

    // Returns the posts since the last call.
    std::vector<Post> take() {
        std::vector<Post> posts;
        // Swapping leaves the member empty, so the next call starts afresh.
        posts.swap(m_posts);
        return posts;
    }

    static Post plain(const std::string& name) {
        return {name, RailroadTriggerPositionNone, false, 0, false};
    }
    static Post report(const std::string& name, int position, bool occupied, int rawTag) {
        return {name, position, occupied, rawTag, true};
    }
    static Post trigger(const std::string& name, bool occupied) {
        return {name, RailroadTriggerPositionNone, occupied, 0, true};
    }

private:
    static Post describe(const std::string& name, engine::Ref* object) {
        Post post = plain(name);
        // A null object fails both casts and stays a plain post; an object of another type is
        // marked by hasObject alone.
        if (auto* data = dynamic_cast<DetectorData*>(object)) {
            post = report(name, data->GetPosition(), data->IsOccupied(), data->GetRawRFIDTAG());
        } else if (auto* value = dynamic_cast<engine::BoolValue*>(object)) {
            post = trigger(name, value->get());
        } else if (object) {
            post.hasObject = true;
        }
        return post;
    }

    // A notification that is not listed here goes unrecorded, so a test cannot notice it.
    static constexpr const char* kNames[] = {
        "NotificationGetLocoNetDetector",
        "NotificationRailroadTriggerAChanged",
        "NotificationRailroadTriggerBChanged",
        "NotificationRailroadTriggerCChanged",
        "NotificationRailroadTriggerDChanged",
        "NotificationRailroadTriggerEChanged",
        "NOTIFICATION_CHANGE_LAST_DETECTOR_DATA",
        "NotificationNoKeepAliveEchoReceived",
        "NotificationLocoBackOnTrack",
    };
    std::vector<Post> m_posts;
};

inline void PrintTo(const NotificationRecorder::Post& post, std::ostream* out) {
    *out << post.name << "(position " << post.position << ", occupied " << post.occupied << ", tag "
         << post.rawTag << (post.hasObject ? ")" : ", no object)");
}
