/*
 * Fetches a picture on a worker thread and reports back through notifications. A request is
 * checked on the caller's thread; the worker then asks the source for a path, re-encodes that file
 * under the target name and posts the outcome to the main thread queue. Refused, cancelled and
 * failed requests all end in the same cancelled notification. The mutex guards the picking flag,
 * the worker handle and the source, and one pick runs at a time.
 */
#include "engine/platform/ImagePicker.h"

#include "engine/base/Value.h"
#include "engine/platform/CommandOutput.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <utility>

#include <unistd.h>

namespace engine {

namespace {

constexpr int kJpegQuality = 90;

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower() is undefined for negative values other than EOF, which a plain char can hold
        // for bytes above 127.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool isJpegName(const std::string& fileName) {
    const std::string lower = lowerCase(fileName);
    return endsWith(lower, ".jpg") || endsWith(lower, ".jpeg");
}

// Allows bare names only: "../a.png" fails on the slash and ".png" on the leading dot, while
// "A.JPG" passes.
bool isAcceptableName(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName.front() == '.') {
        return false;
    }
    return isJpegName(fileName) || endsWith(lowerCase(fileName), ".png");
}

// Decodes the picked file and writes it in the format the name asks for, atomically.
std::optional<std::string> savePicture(const std::string& source, const std::string& target) {
    SDL_Surface* picture = IMG_Load(source.c_str());
    if (!picture) {
        std::cerr << "ImagePicker: \"" << source << "\" is not a picture (" << IMG_GetError() << ")\n";
        return std::nullopt;
    }
    // Written beside the target so the rename stays on one file system and replaces the old file
    // in one step. The format is chosen from the target, since "a.jpg.tmp-42" no longer ends in
    // .jpg.
    const std::string temporary = target + ".tmp-" + std::to_string(::getpid());
    const bool written = (isJpegName(target) ? IMG_SaveJPG(picture, temporary.c_str(), kJpegQuality)
                                             : IMG_SavePNG(picture, temporary.c_str())) == 0;
    SDL_FreeSurface(picture);
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << "ImagePicker: cannot save the picture as \"" << target << "\" (" << IMG_GetError()
                  << ")\n";
        std::remove(temporary.c_str());
        return std::nullopt;
    }
    return target;
}

} // namespace

ImagePicker& ImagePicker::getInstance() {
    static ImagePicker instance;
    return instance;
}

// A std::thread must not be destroyed while joinable, so a running pick is waited for.
ImagePicker::~ImagePicker() {
    waitUntilDone();
}

void ImagePicker::pickFromCamera(const std::string& fileName, const std::string& folder) {
    if (!isAcceptableName(fileName)) {
        std::cerr << "ImagePicker: \"" << fileName
                  << "\" is not a plain .png or .jpg file name; nothing picked\n";
        postOutcome(std::nullopt);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_picking) {
        std::cerr << "ImagePicker: a picture is being picked already\n";
        postOutcome(std::nullopt);
        return;
    }
    // With the flag false under the lock, the previous worker is past its last use of the mutex,
    // so this join is brief and cannot deadlock.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_picking = true;
    const std::string target =
        folder.empty() || folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
    // Copied under the lock, so a later setSource() affects only the next pick.
    Source source = m_source ? m_source : Source(&ImagePicker::askDesktopDialog);
    m_worker = std::thread([this, source = std::move(source), folder, target] {
        const std::optional<std::string> picked = source();
        if (picked && !folder.empty()) {
            FileUtils::getInstance().createDirectory(folder);
        }
        postOutcome(picked ? savePicture(*picked, target) : std::nullopt);
        // Locked for the flag alone; holding the mutex while the dialog is open would block
        // isPicking().
        std::lock_guard<std::mutex> done(m_mutex);
        m_picking = false;
    });
}

bool ImagePicker::isPicking() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_picking;
}

void ImagePicker::waitUntilDone() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out under the lock but joined without it, because the worker needs the mutex to
        // clear the flag.
        worker = std::move(m_worker);
    }
    if (worker.joinable()) {
        worker.join();
    }
}

void ImagePicker::setSource(Source source) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_source = std::move(source);
}

std::optional<std::string> ImagePicker::askDesktopDialog() {
    // The desktop's own file dialogs; whichever is installed answers.
    if (auto picked = CommandOutput::firstLine({"zenity", "--file-selection", "--title=Photo",
                                                "--file-filter=Pictures | *.png *.jpg *.jpeg *.PNG *.JPG"})) {
        return picked;
    }
    return CommandOutput::firstLine({"kdialog", "--getopenfilename", ".", "*.png *.jpg *.jpeg"});
}

void ImagePicker::postOutcome(std::optional<std::string> savedPath) {
    // The lambda owns the path, as the worker may have ended by the time the queue is drained.
    MainThreadQueue::getInstance().post([savedPath = std::move(savedPath)] {
        if (savedPath) {
            NotificationCenter::getInstance().postNotification(kPickedNotification,
                                                               StringValue::create(*savedPath));
        } else {
            NotificationCenter::getInstance().postNotification(kCancelledNotification);
        }
    });
}

} // namespace engine
