// Player progress: gold, the current level, per-level scores, lives and the one-time
// reward flags, each read from and written to the save store on every call (nothing is
// cached). Also the game's hooks towards outside services: the advertisement hooks
// forward to GAMEAddition; the social and analytics hooks are empty by design and the
// social queries give fixed answers. Screens call them at fixed moments.
#pragma once
#include <string>

#include "pond/base.h"

class BUBBLEData : public pond::Ref {
public:
    static BUBBLEData* createInstance();  // replaces any existing instance
    static BUBBLEData* sharedInstance();  // creates it if there is none
    static void deleteInstance();

    // --- progress ---------------------------------------------------------------
    int getGoldNum();                // default 1000
    void setGoldNum(int gold);       // negative values are not stored
    void addCoinNumber(int amount);  // may be negative; always sets isGetGold
    int getLevel();                  // default 1
    void setLevel(int level);        // negative values are not stored
    // Levels 0..80 have a score slot; others read 0 and are not stored.
    int getLevelScore(int level);
    void levelComplete(int level, int score);  // overwrites the slot
    int getLifeCount();                        // default 20
    void setLifeCount(int lives);              // stores min(lives, 20); no lower bound
    void playUpdateLife(int delta);
    bool isLike();
    void setLike(bool liked);
    bool isShare();
    void setShare(bool shared);
    bool bFirstLoginFacebook();
    void setIsFirstLogin(bool first);

    // --- advertisement hooks (forward to GAMEAddition) ------------------------------
    void showPopAD();
    void watchVideo();
    bool getVideoVisable();
    void ExitAD();  // ends the application
    void ShowBannerAD();
    void showFullAD();  // does nothing

    // --- social queries with fixed answers -------------------------------------------
    bool getFacebookLoginStatus();                   // false
    int getFriendCount();                            // 10
    std::string getUserName();                       // "Hello"
    std::string getUsernameByRanking(int rank);      // "ehhl"
    int getScoreByRanking(int rank);                 // 120
    std::string getUserIconFilePath();               // "image_iphone/cover/default_icon.png"
    std::string getUserIconPathByRanking(int rank);  // ""

    // --- empty hooks ------------------------------------------------------------------
    void startLevel(int level);
    void failLevel(int level);
    void finishLevel(int level);
    void useHole(int count, int price);
    void useBomb(int count, int price);
    void useRain(int count, int price);
    void gamePause();
    void gameAgain();
    void postScore();
    void Rate();
    void facebookLogin();
    void facebookLogout();
    void sendRequestDialog();
    void sendOneRequestByRanking(int rank);
    void Share();
    void rate();
    void More();
    void Like();

    // Set whenever gold is credited through addCoinNumber; the level map polls and clears it.
    static bool isGetGold;
    static BUBBLEData* _currInstance;

private:
    BUBBLEData() = default;
};
