// The save-key table and the typed save store over the engine's user-defaults store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "persistence/BUBBLESaveManage.h"
#include "shell_env.h"

namespace {

// Covers the save-key table and then BUBBLESaveManage, which turns an id into a key and reads or
// writes a typed value in the engine's user-defaults store. The table tests need no engine. The
// store tests check caller defaults, typed round trips and refused ids, and look at the raw store
// to confirm which keys were used. One test kills a child process right after it writes, to show
// that a setter returns with the value already out of the process.
TEST(SaveKeyTable, RowsAndScoreSlots) {
    struct Row {
        int id;
        const char* key;
    } rows[] = {
        {0, "IS_SOUND_ON"},
        {1, "IS_MUSIC_ON"},
        {2, "IS_LATER"},
        {3, "IS_FRIST_RUN"},
        {4, "GOLD"},
        {5, "LEVEL_SCORE_1"},
        {6, "LEVEL_SCORE_2"},
        {85, "LEVEL_SCORE_81"},
        {86, "PAUSE_TIME"},
        {87, "RESUME_TIME"},
        {88, "FIRST_LOGIN_FACEBOOK"},
        {89, "COIN_COUNT"},
        {90, "LIFE_COUNT"},
        {91, "LEVEL"},
        {92, "REMAIN"},
        {93, "LIKE_COINS"},
        {94, "SHARE_COINS"},
    };
    for (const Row& row : rows) EXPECT_STREQ(BUBBLESaveMapping::getSaveKey(row.id), row.key) << row.id;
    // Slot k sits at id 4 + k, so the 81 slots fill ids 5 to 85 and PAUSE_TIME follows at 86.
    for (int k = 1; k <= 81; ++k)
        EXPECT_EQ(BUBBLESaveMapping::getSaveKey(4 + k), "LEVEL_SCORE_" + std::to_string(k));

    std::set<std::string> keys;
    for (int id = 0; id < SAVE_ID_COUNT; ++id) keys.insert(BUBBLESaveMapping::getSaveKey(id));
    // One distinct key per id: two ids sharing a key would overwrite each other's values.
    EXPECT_EQ(keys.size(), 95u);
    // Out of range gives null here, unlike the image, text and sound tables, which give an empty
    // string.
    EXPECT_EQ(BUBBLESaveMapping::getSaveKey(-1), nullptr);
    EXPECT_EQ(BUBBLESaveMapping::getSaveKey(95), nullptr);

    // The id is level + 5: level 0 gives 5, level 1 gives 6 and level 80 gives 85. Anything
    // outside 0 to 80 gives -1, which has no key.
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(1), 6);
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(80), 85);
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(0), 5);
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(81), -1);  // would be PAUSE_TIME
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(180), -1);
    EXPECT_EQ(BUBBLESaveMapping::levelScoreSaveId(-1), -1);
}

class SaveStore : public shell_test::GameTest {
protected:
    BUBBLESaveManage* store() { return BUBBLESaveManage::sharedInstance(); }
};

TEST_F(SaveStore, NeverWrittenKeysReadAsTheCallersDefault) {
    // The fallback belongs to the call and not to the key, so callers reading the same id must
    // agree on it.
    EXPECT_EQ(store()->getIntSave(SAVE_GOLD, 1000), 1000);
    EXPECT_EQ(store()->getIntSave(SAVE_LIFE_COUNT, 20), 20);
    EXPECT_EQ(store()->getIntSave(SAVE_LEVEL, 1), 1);
    EXPECT_TRUE(store()->getBoolSave(SAVE_IS_SOUND_ON, true));
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), "");
    EXPECT_FLOAT_EQ(store()->getFloatSave(SAVE_COIN_COUNT, 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(store()->getDoubleSave(SAVE_COIN_COUNT, 0.125), 0.125);
    EXPECT_TRUE(pond::UserDefault::shared().allValues().empty());  // reads never write
}

TEST_F(SaveStore, TypedValuesGoUnderTheTableKeys) {
    store()->setIntSave(SAVE_GOLD, 1234);
    store()->setBoolSave(SAVE_IS_SOUND_ON, false);
    store()->setStringSave(SAVE_PAUSE_TIME, "1700000000");
    // The type follows the method called; the id merely selects the key, so a reader has to use
    // the same type as the writer.
    store()->setFloatSave(SAVE_IS_LATER, 0.5f);
    store()->setDoubleSave(SAVE_IS_FRIST_RUN, 0.25);
    // A null string is accepted and reads back as empty.
    store()->setStringSave(SAVE_RESUME_TIME, nullptr);
    pond::UserDefault& ud = pond::UserDefault::shared();
    EXPECT_EQ(ud.getIntegerForKey("GOLD"), 1234);
    EXPECT_FALSE(ud.getBoolForKey("IS_SOUND_ON", true));
    EXPECT_EQ(ud.getStringForKey("PAUSE_TIME"), "1700000000");
    EXPECT_EQ(store()->getIntSave(SAVE_GOLD, 0), 1234);
    EXPECT_FALSE(store()->getBoolSave(SAVE_IS_SOUND_ON, true));
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), "1700000000");
    EXPECT_FLOAT_EQ(store()->getFloatSave(SAVE_IS_LATER, 0), 0.5f);
    EXPECT_DOUBLE_EQ(store()->getDoubleSave(SAVE_IS_FRIST_RUN, 0), 0.25);
    EXPECT_EQ(store()->getStringSave(SAVE_RESUME_TIME), "");
}

TEST_F(SaveStore, IdsOutsideTheTableAreRefusedAndLogged) {
    // 95 equals SAVE_ID_COUNT, the first id past the table.
    store()->setIntSave(BUBBLE_SAVE_ID(95), 7);
    store()->setStringSave(BUBBLE_SAVE_ID(-1), "x");
    EXPECT_TRUE(pond::UserDefault::shared().allValues().empty());
    // Reading a refused id hands back the caller's default, here 9, just as for a key never
    // written.
    EXPECT_EQ(store()->getIntSave(BUBBLE_SAVE_ID(200), 9), 9);
    EXPECT_EQ(store()->getStringSave(BUBBLE_SAVE_ID(95)), "");
    EXPECT_TRUE(logged("save id 95 has no key"));
}

TEST_F(SaveStore, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    const std::string file = storeFile();
    // Closed before the fork so that the child does not inherit an open store; each process opens
    // the file itself.
    pond::UserDefault::shared().close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pond::UserDefault::shared().open(file);
        BUBBLESaveManage::sharedInstance()->setIntSave(SAVE_GOLD, 4321);
        BUBBLESaveManage::sharedInstance()->setStringSave(SAVE_RESUME_TIME, "1700000042");
        // SIGKILL cannot be caught, so no destructor, exit handler or buffer flush runs. Whatever
        // the setters had not yet handed to the system is lost.
        raise(SIGKILL);
        // Reached if raise should return; the child must never run on into the rest of the test
        // program.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells death by the signal from the _exit(1) path, where the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(pond::UserDefault::shared().open(file));
    // The default of 1000 differs from 4321, so a lost write cannot pass.
    EXPECT_EQ(store()->getIntSave(SAVE_GOLD, 1000), 4321);
    EXPECT_EQ(store()->getStringSave(SAVE_RESUME_TIME), "1700000042");
}

TEST_F(SaveStore, SingletonLifetime) {
    BUBBLESaveManage* first = BUBBLESaveManage::createInstance();
    // A second create hands back the existing instance, so pointers held elsewhere stay valid
    // until deleteInstance.
    EXPECT_EQ(BUBBLESaveManage::createInstance(), first);
    EXPECT_EQ(BUBBLESaveManage::sharedInstance(), first);
    BUBBLESaveManage::deleteInstance();
    EXPECT_EQ(BUBBLESaveManage::_currInstance, nullptr);
    EXPECT_NE(BUBBLESaveManage::sharedInstance(), nullptr);  // made on demand
}

}  // namespace
