// The lose screen over the play scene (tag 1009, z-order 14 of the controller, placed at
// the visible centre and laid out around its own origin): the saved gold and lives, the
// three power-ups for sale once more for the retry, and Retry, Menu and Close. Two of
// every three lose screens since launch request an interstitial advertisement.
#pragma once
#include "screens/ScreenKit.h"

namespace pond {
class LabelAtlas;
class Label;
class MenuItemImage;
class Sprite;
}  // namespace pond

// Lose screens created since launch.
extern int g_gameOverTime;

class gameOver : public ScreenKit::PopupLayer {
public:
    gameOver();  // the advertisement counter
    ~gameOver() override;
    static gameOver* createGameOver(int gameMode);
    bool initGameOver(int gameMode);

    // A new sprite of prop N (1 rainbow, 2 black hole, 3 bomb) as it stands now;
    // restyles the prop's mark, and shows its price only while it is not selected.
    pond::Sprite* getProp1();
    pond::Sprite* getProp2();
    pond::Sprite* getProp3();

    void processProp1(pond::Ref* sender);
    void processProp2(pond::Ref* sender);
    void processProp3(pond::Ref* sender);
    void goRestart(pond::Ref* sender);
    void goMainMenu(pond::Ref* sender);
    void goBack(pond::Ref* sender);

    // For tests and the dump.
    int workingGold() const { return gold_; }
    bool isSelected(int prop) const { return prop >= 1 && prop <= 3 && selected_[prop - 1]; }
    pond::MenuItemImage* getPropButton(int prop) const {
        return prop >= 1 && prop <= 3 ? props_[prop - 1] : nullptr;
    }
    pond::MenuItemImage* getCloseButton() const { return close_; }
    pond::MenuItemImage* getMenuButton() const { return menu_; }
    pond::MenuItemImage* getRetryButton() const { return retry_; }
    pond::Sprite* getPriceTag(int prop) const {
        return prop >= 1 && prop <= 3 ? priceTags_[prop - 1] : nullptr;
    }
    pond::Label* getPriceLabel(int prop) const {
        return prop >= 1 && prop <= 3 ? priceLabels_[prop - 1] : nullptr;
    }
    pond::Sprite* getMark(int prop) const { return prop >= 1 && prop <= 3 ? marks_[prop - 1] : nullptr; }
    pond::Sprite* getNotice() const { return notice_; }
    pond::LabelAtlas* getGoldCount() const { return goldCount_; }
    pond::LabelAtlas* getLivesCount() const { return livesCount_; }
    pond::Sprite* findPicture(const char* path) const;  // a child sprite, or null

    static constexpr int kTag = 1009;
    static constexpr int kPrices[3] = {400, 600, 500};

private:
    void addPopupMenu();
    pond::Sprite* getProp(int prop);
    void processProp(int prop, pond::Ref* sender);
    void removeSelf();

    int gameMode_ = 0;
    pond::Vec2 origin_;
    bool selected_[3] = {false, false, false};
    int gold_ = 0;
    int level_ = 0;
    bool retried_ = false;  // Retry went through: the play scene is on its way
    pond::Sprite* priceTags_[3] = {nullptr, nullptr, nullptr};  // all children, owned through the child list
    pond::Label* priceLabels_[3] = {nullptr, nullptr, nullptr};
    pond::Sprite* marks_[3] = {nullptr, nullptr, nullptr};
    pond::MenuItemImage* props_[3] = {nullptr, nullptr, nullptr};
    pond::MenuItemImage* close_ = nullptr;
    pond::MenuItemImage* menu_ = nullptr;
    pond::MenuItemImage* retry_ = nullptr;
    pond::Sprite* notice_ = nullptr;
    pond::LabelAtlas* goldCount_ = nullptr;
    pond::LabelAtlas* livesCount_ = nullptr;
};
