// The pause popup: while it exists the director is paused (actions and timers frozen,
// touches on the popup still answer); however it goes (a button, the Back key, the
// scene being replaced), leaving the stage resumes the director. Every second popup
// since launch requests an interstitial advertisement. Laid out around its own origin,
// which its creator puts at the visible centre; tag 1003, z-order 14.
#pragma once
#include "screens/ScreenKit.h"

namespace pond {
class MenuItemImage;
}

// Pause popups created since launch.
extern int g_gamePauseTime;

class BubbleLayerPlayPopup : public ScreenKit::PopupLayer {
public:
    BubbleLayerPlayPopup();  // pauses the director; the advertisement counter
    ~BubbleLayerPlayPopup() override;
    static BubbleLayerPlayPopup* create();
    bool init() override;
    void onExit() override;  // resumes the director

    void goResume(pond::Ref* sender);
    void goBack(pond::Ref* sender);
    void goMainMenu(pond::Ref* sender);
    void goRestart(pond::Ref* sender);

    pond::MenuItemImage* getResumeButton() const { return buttons_[0]; }
    pond::MenuItemImage* getMenuButton() const { return buttons_[1]; }
    pond::MenuItemImage* getRetryButton() const { return buttons_[2]; }
    pond::MenuItemImage* getCloseButton() const { return buttons_[3]; }

    static constexpr int kTag = 1003;

private:
    void addPopupMenu();
    void removeSelf();
    pond::MenuItemImage* buttons_[4] = {nullptr, nullptr, nullptr, nullptr};
};
