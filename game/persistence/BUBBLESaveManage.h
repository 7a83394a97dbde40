// The typed save store: every value the game keeps goes through here, addressed by a
// BUBBLE_SAVE_ID. It holds nothing in memory; the engine's user-defaults store is the
// only state, and every write is durable before the call returns.
#pragma once
#include <string>

#include "persistence/BUBBLESaveMapping.h"
#include "pond/base.h"

class BUBBLESaveManage : public pond::Ref {
public:
    static BUBBLESaveManage* createInstance();  // creates it if there is none
    static BUBBLESaveManage* sharedInstance();  // creates it if there is none
    static void deleteInstance();

    // Reads give the caller's default for a key never written. An id outside the table
    // has no key: reads give the default, writes are dropped, both logged.
    int getIntSave(BUBBLE_SAVE_ID id, int defaultValue);
    void setIntSave(BUBBLE_SAVE_ID id, int value);
    float getFloatSave(BUBBLE_SAVE_ID id, float defaultValue);
    void setFloatSave(BUBBLE_SAVE_ID id, float value);
    double getDoubleSave(BUBBLE_SAVE_ID id, double defaultValue);
    void setDoubleSave(BUBBLE_SAVE_ID id, double value);
    std::string getStringSave(BUBBLE_SAVE_ID id);             // "" when never written
    void setStringSave(BUBBLE_SAVE_ID id, const char* text);  // nullptr stores ""
    bool getBoolSave(BUBBLE_SAVE_ID id, bool defaultValue);
    void setBoolSave(BUBBLE_SAVE_ID id, bool value);

    static BUBBLESaveManage* _currInstance;

private:
    BUBBLESaveManage() = default;
};
