#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// The desktop form of the camera: the person picks a picture file, which is saved under the asked
// name in the asked folder (PNG or JPEG by the name's ending). The outcome arrives on the main thread
// as a notification: kPickedNotification with a StringValue holding the saved file's full path, or
// kCancelledNotification. The picking itself runs in the background, so frames go on meanwhile.
class ImagePicker {
public:
    // Gives the path of the picture to take, or nullopt when the person cancelled. Runs on the
    // background thread.
    using Source = std::function<std::optional<std::string>()>;

    static constexpr const char* kPickedNotification = "NOTIFICATION_IMAGE_PICKED";
    static constexpr const char* kCancelledNotification = "NOTIFICATION_IMAGE_PICKED_CANCELD";

    static ImagePicker& getInstance();
    ~ImagePicker();
    ImagePicker(const ImagePicker&) = delete;
    ImagePicker& operator=(const ImagePicker&) = delete;

    // The file name must be a plain name ending in ".png", ".jpg" or ".jpeg"; anything else (a path,
    // "..") is refused with a message and reported as cancelled. A pick asked while one runs is
    // cancelled too.
    void pickFromCamera(const std::string& fileName, const std::string& folder);
    bool isPicking() const;
    // Waits until the running pick has finished its background work (its notification is queued).
    void waitUntilDone();

    // Replaces the desktop dialog (tests, headless runs); an empty source restores it.
    void setSource(Source source);

private:
    ImagePicker() = default;
    static std::optional<std::string> askDesktopDialog();
    static void postOutcome(std::optional<std::string> savedPath);

    mutable std::mutex m_mutex;
    Source m_source;
    std::thread m_worker;
    bool m_picking = false;
};

} // namespace engine
