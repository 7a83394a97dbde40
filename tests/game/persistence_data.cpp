// Player progress: defaults, guards, score slots and the fixed hooks.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLESaveManage.h"
#include "shell_env.h"

namespace {

// Checks gold, level, lives, level scores and flags through the BUBBLEData singleton, and looks
// into the key-value store beneath it to see which keys a call really wrote. The fixture gives
// each test a fresh engine with the game's statics reset, so a value read before any write is a
// default. A guard shows in what a refused call leaves behind: the old value and, where the store
// is compared too, no new key.
class PlayerProgress : public shell_test::GameTest {
protected:
    BUBBLEData* data() { return BUBBLEData::sharedInstance(); }
    // The whole store as key and value pairs. An empty list proves that nothing was written, which
    // a getter alone cannot show because it falls back to a default.
    static std::vector<std::pair<std::string, std::string>> saved() {
        return pond::UserDefault::shared().allValues();
    }
};

TEST_F(PlayerProgress, FreshInstallationDefaults) {
    EXPECT_EQ(data()->getGoldNum(), 1000);
    EXPECT_EQ(data()->getLevel(), 1);
    EXPECT_EQ(data()->getLifeCount(), 20);
    EXPECT_FALSE(data()->isLike());
    EXPECT_FALSE(data()->isShare());
    EXPECT_FALSE(data()->bFirstLoginFacebook());
    // The range runs past both ends of the score slots, which cover levels 0 to 80, so levels
    // without a slot must read 0 as well.
    for (int level = -1; level <= 181; ++level) EXPECT_EQ(data()->getLevelScore(level), 0) << level;
    EXPECT_FALSE(BUBBLEData::isGetGold);
    EXPECT_TRUE(saved().empty());
}

TEST_F(PlayerProgress, GoldGuards) {
    // 1000 - 2000 = -1000 is negative, so the sum is dropped whole rather than cut to 0.
    data()->addCoinNumber(-2000);
    EXPECT_EQ(data()->getGoldNum(), 1000);
    EXPECT_TRUE(BUBBLEData::isGetGold);  // set even when the sum was not stored
    // Cleared by hand so that the later check proves the second call sets the flag again.
    BUBBLEData::isGetGold = false;
    data()->addCoinNumber(250);
    EXPECT_EQ(data()->getGoldNum(), 1250);
    EXPECT_TRUE(BUBBLEData::isGetGold);
    data()->setGoldNum(-1);
    EXPECT_EQ(data()->getGoldNum(), 1250);
    // Zero passes the guard; a player may spend the last coin.
    data()->setGoldNum(0);
    EXPECT_EQ(data()->getGoldNum(), 0);
}

TEST_F(PlayerProgress, LevelGuards) {
    data()->setLevel(-3);
    EXPECT_EQ(data()->getLevel(), 1);
    // The level reads 1 here because it is still the default: the refused -3 left no key behind.
    EXPECT_TRUE(saved().empty());
    data()->setLevel(0);
    EXPECT_EQ(data()->getLevel(), 0);
    // Level 181 is stored as given, although no score slot exists that high.
    data()->setLevel(181);
    EXPECT_EQ(data()->getLevel(), 181);
}

TEST_F(PlayerProgress, LivesAreCutAtTwentyWithNoLowerBound) {
    data()->setLifeCount(25);
    EXPECT_EQ(data()->getLifeCount(), 20);
    data()->playUpdateLife(1);
    EXPECT_EQ(data()->getLifeCount(), 20);
    data()->setLifeCount(-3);
    EXPECT_EQ(data()->getLifeCount(), -3);
    // -3 - 1 = -4: the cut at 20 works on the upper side alone, so a negative count keeps falling.
    data()->playUpdateLife(-1);
    EXPECT_EQ(data()->getLifeCount(), -4);
    data()->setLifeCount(7);
    data()->playUpdateLife(2);
    EXPECT_EQ(data()->getLifeCount(), 9);
}

// A damaged store can hold any int: adding to it must saturate, not overflow.
TEST_F(PlayerProgress, SumsWithDamagedSavedValuesSaturate) {
    struct Case {
        BUBBLE_SAVE_ID id;
        int saved, delta, expected;
    } cases[] = {
        {SAVE_GOLD, INT_MAX, 100, INT_MAX},
        {SAVE_GOLD, INT_MIN, -1, INT_MIN},  // negative: not stored, stays as it was
        {SAVE_LIFE_COUNT, INT_MIN, -1, INT_MIN},
        {SAVE_LIFE_COUNT, INT_MAX, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Seeded through the save manager because BUBBLEData's own setters would refuse a negative
        // gold sum or cut the lives. In the last case INT_MAX + 1 saturates at INT_MAX and is then
        // cut to 20.
        BUBBLESaveManage::sharedInstance()->setIntSave(c.id, c.saved);
        if (c.id == SAVE_GOLD) {
            data()->addCoinNumber(c.delta);
            EXPECT_EQ(data()->getGoldNum(), c.expected);
        } else {
            data()->playUpdateLife(c.delta);
            EXPECT_EQ(data()->getLifeCount(), c.expected);
        }
    }
}

TEST_F(PlayerProgress, ScoreSlots) {
    data()->levelComplete(1, 500);
    EXPECT_EQ(data()->getLevelScore(1), 500);
    // Keys are numbered one above the level: level 1 lands in LEVEL_SCORE_2 and level 80 in
    // LEVEL_SCORE_81, the last slot.
    EXPECT_EQ(pond::UserDefault::shared().getIntegerForKey("LEVEL_SCORE_2", -1), 500);
    data()->levelComplete(1, 200);  // overwrites, even with a lower score
    EXPECT_EQ(data()->getLevelScore(1), 200);
    data()->levelComplete(80, 9000);
    EXPECT_EQ(pond::UserDefault::shared().getIntegerForKey("LEVEL_SCORE_81", -1), 9000);
    auto keys = saved();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].first, "LEVEL_SCORE_2");
    EXPECT_EQ(keys[1].first, "LEVEL_SCORE_81");  // "LEVEL_SCORE_1" never written
}

TEST_F(PlayerProgress, ScoresOutsideTheSlotsReachNoKey) {
    // Gives the store a LIFE_COUNT entry that a stray score could overwrite.
    data()->setLifeCount(4);
    auto before = saved();
    data()->levelComplete(-1, 10);
    // Score ids are level + 5, so without the range check level 81 would hit id 86 (PAUSE_TIME),
    // 85 would hit 90 (LIFE_COUNT), 86 would hit 91 (LEVEL), and 90 would hit 95, one past the
    // table.
    for (int level : {81, 82, 85, 86, 89, 90, 180}) data()->levelComplete(level, 77777);
    EXPECT_EQ(saved(), before);  // PAUSE_TIME, LIFE_COUNT, LEVEL ... untouched
    EXPECT_EQ(data()->getLifeCount(), 4);
    EXPECT_EQ(data()->getLevelScore(81), 0);
    EXPECT_EQ(data()->getLevelScore(86), 0);
}

TEST_F(PlayerProgress, FlagsRoundTrip) {
    data()->setLike(true);
    data()->setShare(true);
    data()->setIsFirstLogin(true);
    EXPECT_TRUE(data()->isLike());
    EXPECT_TRUE(data()->isShare());
    EXPECT_TRUE(data()->bFirstLoginFacebook());
    EXPECT_TRUE(pond::UserDefault::shared().getBoolForKey("LIKE_COINS"));
    EXPECT_TRUE(pond::UserDefault::shared().getBoolForKey("SHARE_COINS"));
    EXPECT_TRUE(pond::UserDefault::shared().getBoolForKey("FIRST_LOGIN_FACEBOOK"));
}

TEST_F(PlayerProgress, FixedAnswersAndHooks) {
    EXPECT_FALSE(data()->getFacebookLoginStatus());
    EXPECT_EQ(data()->getFriendCount(), 10);
    EXPECT_EQ(data()->getUserName(), "Hello");
    EXPECT_EQ(data()->getUsernameByRanking(3), "ehhl");
    EXPECT_EQ(data()->getScoreByRanking(3), 120);
    EXPECT_EQ(data()->getUserIconFilePath(), "image_iphone/cover/default_icon.png");
    EXPECT_EQ(data()->getUserIconPathByRanking(3), "");
    EXPECT_FALSE(data()->getVideoVisable());
    data()->showPopAD();
    data()->ShowBannerAD();
    data()->showFullAD();
    data()->startLevel(1);
    data()->useBomb(1, 500);
    EXPECT_TRUE(saved().empty());  // hooks touch no progress
    // Checked before ExitAD as well, so the ending state can be put down to that call.
    EXPECT_FALSE(pond::Director::getInstance()->isEnding());
    data()->ExitAD();
    EXPECT_TRUE(pond::Director::getInstance()->isEnding());
}

TEST_F(PlayerProgress, CreateInstanceReplacesTheInstance) {
    BUBBLEData* first = BUBBLEData::sharedInstance();
    EXPECT_EQ(BUBBLEData::sharedInstance(), first);
    BUBBLEData* second = BUBBLEData::createInstance();
    EXPECT_EQ(BUBBLEData::_currInstance, second);
    // The static pointer has to be cleared together with the object, or later users could reach a
    // dead instance.
    BUBBLEData::deleteInstance();
    EXPECT_EQ(BUBBLEData::_currInstance, nullptr);
}

}  // namespace
