#include "persistence/BUBBLESaveManage.h"

#include "pond/log.h"
#include "pond/store.h"

BUBBLESaveManage* BUBBLESaveManage::_currInstance = nullptr;

BUBBLESaveManage* BUBBLESaveManage::createInstance() {
    if (!_currInstance) _currInstance = new BUBBLESaveManage();
    return _currInstance;
}

BUBBLESaveManage* BUBBLESaveManage::sharedInstance() { return createInstance(); }

void BUBBLESaveManage::deleteInstance() {
    if (_currInstance) {
        BUBBLESaveManage* old = _currInstance;
        _currInstance = nullptr;
        old->release();
    }
}

namespace {

// The key of `id`, or nullptr (logged) when the id is outside the table.
const char* keyFor(BUBBLE_SAVE_ID id, const char* operation) {
    const char* key = BUBBLESaveMapping::getSaveKey(id);
    if (!key) pond::log("BUBBLESaveManage::%s: save id %d has no key", operation, int(id));
    return key;
}

}  // namespace

int BUBBLESaveManage::getIntSave(BUBBLE_SAVE_ID id, int defaultValue) {
    const char* key = keyFor(id, "getIntSave");
    return key ? pond::UserDefault::shared().getIntegerForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setIntSave(BUBBLE_SAVE_ID id, int value) {
    if (const char* key = keyFor(id, "setIntSave")) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setIntegerForKey(key, value);
        store.flush();
    }
}

float BUBBLESaveManage::getFloatSave(BUBBLE_SAVE_ID id, float defaultValue) {
    const char* key = keyFor(id, "getFloatSave");
    return key ? pond::UserDefault::shared().getFloatForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setFloatSave(BUBBLE_SAVE_ID id, float value) {
    if (const char* key = keyFor(id, "setFloatSave")) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setFloatForKey(key, value);
        store.flush();
    }
}

double BUBBLESaveManage::getDoubleSave(BUBBLE_SAVE_ID id, double defaultValue) {
    const char* key = keyFor(id, "getDoubleSave");
    return key ? pond::UserDefault::shared().getDoubleForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setDoubleSave(BUBBLE_SAVE_ID id, double value) {
    if (const char* key = keyFor(id, "setDoubleSave")) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setDoubleForKey(key, value);
        store.flush();
    }
}

std::string BUBBLESaveManage::getStringSave(BUBBLE_SAVE_ID id) {
    const char* key = keyFor(id, "getStringSave");
    return key ? pond::UserDefault::shared().getStringForKey(key, "") : std::string();
}

void BUBBLESaveManage::setStringSave(BUBBLE_SAVE_ID id, const char* text) {
    if (const char* key = keyFor(id, "setStringSave")) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setStringForKey(key, text ? text : "");
        store.flush();
    }
}

bool BUBBLESaveManage::getBoolSave(BUBBLE_SAVE_ID id, bool defaultValue) {
    const char* key = keyFor(id, "getBoolSave");
    return key ? pond::UserDefault::shared().getBoolForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setBoolSave(BUBBLE_SAVE_ID id, bool value) {
    if (const char* key = keyFor(id, "setBoolSave")) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setBoolForKey(key, value);
        store.flush();
    }
}
