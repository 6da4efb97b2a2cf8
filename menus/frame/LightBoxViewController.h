#pragma once

#include "menus/frame/LightBoxBaseViewController.h"
#include "menus/frame/CustomCallback.h"

#include <string>

class PopupController;

// A view with a dialog of its own that hides itself when the dialog's OK is pressed.
class LightBoxViewController : public LightBoxBaseViewController, public CustomCallback {
public:
    static LightBoxViewController* create();
    ~LightBoxViewController() override;

    // Creates the dialog at the view's centre; call once the view has its size.
    virtual void initLightBox();
    void CustomCallbackCall() override;

    static std::string GetLightBoxBackgroundName() { return kLightBoxBackground; }
    PopupController* GetPopupController() const { return m_popup; }

protected:
    void CreatePopupController();

private:
    PopupController* m_popup = nullptr;
};
