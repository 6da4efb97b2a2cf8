#pragma once

#include "menus/frame/SoundItemSupport.h"

#include <string>
#include <utility>

// The activation of the sound items that act one frame after the tap: click, callback, and a short
// lock against double taps while the item stays where it was.
template <typename Base> class PostponedSoundItem : public Base {
public:
    static constexpr float kReenableDelay = 0.5f;

    template <typename... Args>
    explicit PostponedSoundItem(Args&&... args)
        : Base(std::forward<Args>(args)...), m_soundFile(SoundItemSupport::kClickSound) {}

    void activate() override {
        if (this->isEnabled()) {
            this->scheduleOnce([this](float) { postponedActivate(); }, 0.0f, "postponedActivate");
        }
    }

    void postponedActivate() {
        // Held for the call: the callback may take the item out of its menu.
        this->retain();
        SoundItemSupport::PlaySound(m_soundFile);
        Base::activate();
        const bool heldOnlyByParent = this->getParent() != nullptr && this->getReferenceCount() == 2;
        if (heldOnlyByParent) {
            this->setEnabled(false);
            this->scheduleOnce([this](float) { reenableButton(); }, kReenableDelay, "reenableButton");
        }
        this->release();
    }

    void reenableButton() { this->setEnabled(true); }

    void onExit() override {
        this->stopAllActions();
        Base::onExit();
    }

    const std::string& GetSoundFile() const { return m_soundFile; }

private:
    std::string m_soundFile;
};
