// The scene in which a level is played: a background, the play controller, an empty
// foreground and the input layer. It drives the controller once per frame and passes the
// first finger's touches to it in design coordinates; the input layer also handles the
// Back key (the pause popup).
#pragma once
#include "pond/scene.h"

class PanelLayer;

class BackgroundLayer : public pond::Layer {
public:
    static BackgroundLayer* create();
    bool init() override;
};

class ForegroundLayer : public pond::Layer {
public:
    static ForegroundLayer* create();
    bool init() override;
};

class MainGameScene;

class TouchLayer : public pond::Layer {
public:
    static TouchLayer* create();
    bool init() override;
    MainGameScene* getMainGameScene() const;
    static pond::Vec2 locationFromTouch(const pond::Touch& touch);

    bool onTouchBegan(pond::Touch& touch) override;
    void onTouchMoved(pond::Touch& touch) override;
    void onTouchEnded(pond::Touch& touch) override;
    void onTouchCancelled(pond::Touch& touch) override;
    void onKeyReleased(pond::KeyCode key) override;
};

class MainGameScene : public pond::Scene {
public:
    static MainGameScene* create();
    bool init() override;
    void update(float dt) override;

    bool touchBegan(const pond::Vec2& pos);
    void touchMoved(const pond::Vec2& pos);
    void touch(const pond::Vec2& pos);
    void reset() {}

    PanelLayer* getPanel() const { return panel_; }

private:
    BackgroundLayer* background_ = nullptr;
    PanelLayer* panel_ = nullptr;
    ForegroundLayer* foreground_ = nullptr;
    TouchLayer* input_ = nullptr;
};
