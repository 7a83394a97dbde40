// The win screen over the play scene (tag 1012, z-order 14 of the controller, placed at
// the visible centre and laid out around its own origin): the level just won, the gold,
// score and lives won, the saved gold and lives, stars and fireworks, and Next, Menu and
// Close. After the last level it shows only the completion picture and returns to the
// menu by itself. On this screen the saved level is already the next level.
#pragma once
#include "screens/ScreenKit.h"

namespace pond {
class LabelAtlas;
class LabelBMFont;
class MenuItemImage;
class Sprite;
}  // namespace pond

class gameWin : public ScreenKit::PopupLayer {
public:
    // After a win, when the next level is 180 or lower.
    static gameWin* createGameWin(int goldWon, int score, int livesWon, int nextGameMode);
    // After a win, when the next level is above 180.
    static gameWin* createGameWin(int goldWon, int score, int livesWon);
    bool initWin(int goldWon, int score, int livesWon, int nextGameMode);
    bool initWin(int goldWon, int score, int livesWon);

    void goNext(pond::Ref* sender);
    void goMainMenu(pond::Ref* sender);
    void goMainMenu(float dt);  // the completion picture's timer
    void goBack(pond::Ref* sender);
    void callbackRemoveBubble(pond::Node* fireworks);

    // For tests and the dump.
    int getSavedLevel() const { return savedLevel_; }
    pond::MenuItemImage* getCloseButton() const { return close_; }
    pond::MenuItemImage* getMenuButton() const { return menu_; }
    pond::MenuItemImage* getNextButton() const { return next_; }
    pond::LabelAtlas* getLevelNumber() const { return levelNumber_; }
    pond::LabelBMFont* getGoldWonLabel() const { return goldWon_; }
    pond::LabelBMFont* getScoreLabel() const { return score_; }
    pond::LabelBMFont* getLivesWonLabel() const { return livesWon_; }
    pond::LabelAtlas* getGoldCount() const { return goldCount_; }
    pond::LabelAtlas* getLivesCount() const { return livesCount_; }
    pond::Sprite* getStars() const { return stars_; }
    pond::Sprite* getFireworks() const { return fireworks_; }
    // A child sprite showing the image path, or null.
    pond::Sprite* findPicture(const char* path) const;

    static constexpr int kTag = 1012;

private:
    void buildLayout();
    void removeSelf();

    int goldWon = 0, score = 0, livesWon = 0, nextGameMode = 0;
    int savedLevel_ = 0;
    pond::MenuItemImage* close_ = nullptr;  // all children, owned through the child list
    pond::MenuItemImage* menu_ = nullptr;
    pond::MenuItemImage* next_ = nullptr;
    pond::LabelAtlas* levelNumber_ = nullptr;
    pond::LabelBMFont* goldWon_ = nullptr;
    pond::LabelBMFont* score_ = nullptr;
    pond::LabelBMFont* livesWon_ = nullptr;
    pond::LabelAtlas* goldCount_ = nullptr;
    pond::LabelAtlas* livesCount_ = nullptr;
    pond::Sprite* stars_ = nullptr;
    pond::Sprite* fireworks_ = nullptr;
};
