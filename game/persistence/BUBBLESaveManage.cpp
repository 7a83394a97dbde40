/*
 * Stores typed values under string keys: each call turns its save id into a key through
 * BUBBLESaveMapping and then uses the engine's user-defaults store. Reads go straight to that
 * store, while writes share writeThrough, which adds the flush. Both take their key from keyFor,
 * so an id without one is logged in a single place.
 */
#include "persistence/BUBBLESaveManage.h"

#include "pond/log.h"
#include "pond/store.h"

BUBBLESaveManage* BUBBLESaveManage::_currInstance = nullptr;

// Returns the existing object when there is one, so repeated calls are harmless and sharedInstance
// can simply forward here.
BUBBLESaveManage* BUBBLESaveManage::createInstance() {
    if (!_currInstance) _currInstance = new BUBBLESaveManage();
    return _currInstance;
}

BUBBLESaveManage* BUBBLESaveManage::sharedInstance() {
    return createInstance();
}

void BUBBLESaveManage::deleteInstance() {
    if (_currInstance) {
        BUBBLESaveManage* old = _currInstance;
        // Cleared first, so a request for the shared instance during destruction does not return
        // the object being released.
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

// Writes under the id's key and flushes at once, so that the value survives the
// application being killed right after the call.
template <typename Write>
void writeThrough(BUBBLE_SAVE_ID id, const char* operation, Write write) {
    // Without a key neither the write nor the flush takes place.
    if (const char* key = keyFor(id, operation)) {
        pond::UserDefault& store = pond::UserDefault::shared();
        write(store, key);
        store.flush();
    }
}

}  // namespace

// The default serves two cases, a key never written and an id without a key; the caller cannot
// tell them apart except by the log.
int BUBBLESaveManage::getIntSave(BUBBLE_SAVE_ID id, int defaultValue) {
    const char* key = keyFor(id, "getIntSave");
    return key ? pond::UserDefault::shared().getIntegerForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setIntSave(BUBBLE_SAVE_ID id, int value) {
    // Capturing by reference is enough, because writeThrough runs the lambda before it returns,
    // while value still exists. The other setters rely on the same.
    writeThrough(id, "setIntSave",
                 [&](pond::UserDefault& store, const char* key) { store.setIntegerForKey(key, value); });
}

float BUBBLESaveManage::getFloatSave(BUBBLE_SAVE_ID id, float defaultValue) {
    const char* key = keyFor(id, "getFloatSave");
    return key ? pond::UserDefault::shared().getFloatForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setFloatSave(BUBBLE_SAVE_ID id, float value) {
    writeThrough(id, "setFloatSave",
                 [&](pond::UserDefault& store, const char* key) { store.setFloatForKey(key, value); });
}

double BUBBLESaveManage::getDoubleSave(BUBBLE_SAVE_ID id, double defaultValue) {
    const char* key = keyFor(id, "getDoubleSave");
    return key ? pond::UserDefault::shared().getDoubleForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setDoubleSave(BUBBLE_SAVE_ID id, double value) {
    writeThrough(id, "setDoubleSave",
                 [&](pond::UserDefault& store, const char* key) { store.setDoubleForKey(key, value); });
}

// A stored empty string and a key never written both read as "", so this cannot show whether a
// text was saved.
std::string BUBBLESaveManage::getStringSave(BUBBLE_SAVE_ID id) {
    const char* key = keyFor(id, "getStringSave");
    return key ? pond::UserDefault::shared().getStringForKey(key, "") : std::string();
}

void BUBBLESaveManage::setStringSave(BUBBLE_SAVE_ID id, const char* text) {
    writeThrough(id, "setStringSave", [&](pond::UserDefault& store, const char* key) {
        store.setStringForKey(key, text ? text : "");
    });
}

bool BUBBLESaveManage::getBoolSave(BUBBLE_SAVE_ID id, bool defaultValue) {
    const char* key = keyFor(id, "getBoolSave");
    return key ? pond::UserDefault::shared().getBoolForKey(key, defaultValue) : defaultValue;
}

void BUBBLESaveManage::setBoolSave(BUBBLE_SAVE_ID id, bool value) {
    writeThrough(id, "setBoolSave",
                 [&](pond::UserDefault& store, const char* key) { store.setBoolForKey(key, value); });
}
