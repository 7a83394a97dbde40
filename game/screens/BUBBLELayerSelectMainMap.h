// The level map: the screen between levels, child of the menu root with tag 1050. It
// offers the player's current level with the hearts, the time to the next life, the
// gold and the level progress, and a Play button that spends a life and opens the prop
// selection (or the lives shop when no life is left).
//
// The class also owns program-wide values: the screen-fit factors computed at start-up,
// the countdown to the next life that the global timer drives, and a few flags other
// screens set. They are all here, in one place.
#pragma once
#include "pond/base.h"
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "pond/sprite.h"

class BUBBLEConfigration;

class BUBBLELayerSelectMainMap : public pond::Layer {
public:
    // No factory: the menu root allocates the map and the constructor builds it.
    BUBBLELayerSelectMainMap();
    ~BUBBLELayerSelectMainMap() override;

    static int getTimeNumber();             // seconds left until the next life
    static int setTimeNumber(int seconds);  // returns the value set

    // Scheduled every second.
    void timerForSecond(float dt);    // hearts and lives text follow the saved lives
    void updateLabelatlas(float dt);  // gold credited, lives changed by another screen
    // Hearts and lives text after a life was spent here.
    void updateLife();

    // Button handlers (their buttons click first): nothing while a life is being spent.
    void goSetting(pond::Ref* sender);
    void Play(pond::Ref* sender);
    void gotoPlus(pond::Ref* sender);
    void gotoGoldPlus(pond::Ref* sender);
    void gotoPlay();
    // End of the heart animation: opens the prop selection.
    void callbackRemoveBubble(pond::Node* heart);

    // For the dump and tests.
    bool isBusy() const { return busy_; }
    int level() const { return level_; }
    int gameMode() const { return gameMode_; }
    pond::LabelBMFont* livesLabel() const { return livesText_; }
    pond::LabelAtlas* goldLabel() const { return goldCount_; }
    // The newest map alive, or null (several live briefly while scenes change).
    static BUBBLELayerSelectMainMap* current();

    // Tags of the map's popups and hearts.
    static constexpr int kHeartTag = 110;  // 110..114
    static constexpr int kPropTag = 1004;
    static constexpr int kSettingTag = 1005;
    static constexpr int kShopTag = 1006;
    static constexpr int kEarnTag = 1008;
    static constexpr int kPopupZ = 14;

    // Screen fit (written once at start-up): full-screen backgrounds get x scale `scale`
    // when isScaleX, otherwise y scale `scaleBg`; `scale` also sizes the bubbles.
    static bool isScaleX;
    static float scale;
    static float scaleBg;
    // 1 at launch: the global timer's first tick adds no life.
    static int _start;
    // The lives count the map showed last.
    static int _life;
    // Countdown to the next regenerated life, in seconds.
    static int remainTime;
    // Set by a screen that changed the saved lives; the map refreshes its lives text.
    static bool updateLifeNum;

private:
    void addFrame();
    void addTile();
    void addButton();
    void initMenu();
    void refreshHearts(int lives);
    void setLivesText(const std::string& text);
    void openShop();

    pond::Vec2 origin_;
    pond::Size size_;
    pond::Vec2 center_;
    int level_ = 1;
    int gameMode_ = 0;
    int heartStep_ = 0;
    bool busy_ = false;
    // The level record this map made, held so that a later record cannot take its
    // address and pass for it.
    pond::RefPtr<BUBBLEConfigration> record_;
    pond::LabelBMFont* livesText_ = nullptr;  // children of the layer
    pond::LabelAtlas* goldCount_ = nullptr;
};
