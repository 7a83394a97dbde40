/*
 * Builds the resource catalogue and answers image and text requests from it. The constructor reads
 * the device language once and derives from it the image lookup function, the text file and the
 * loaded dictionary; later calls just use these. A text request goes from id to key to dictionary
 * entry, an image request from id to path to texture.
 */
#include "persistence/BUBBLEResManage.h"

#include <algorithm>
#include <cstdint>

#include "pond/files.h"
#include "pond/log.h"
#include "pond/platform.h"
#include "pond/plist.h"

BUBBLEResManage* BUBBLEResManage::_currInstance = nullptr;

BUBBLEResManage* BUBBLEResManage::createInstance() {
    if (!_currInstance) _currInstance = new BUBBLEResManage();
    return _currInstance;
}

BUBBLEResManage* BUBBLEResManage::sharedInstance() {
    return createInstance();
}

void BUBBLEResManage::deleteInstance() {
    if (_currInstance) {
        BUBBLEResManage* old = _currInstance;
        _currInstance = nullptr;
        old->release();
    }
}

bool BUBBLEResManage::isChineseLanguage(const std::string& languageCode) {
    // Case matters and only the first two characters count: "zh-Hans" matches, "en" does not. An
    // empty or one-letter code compares unequal without throwing, because position 0 is valid in
    // any string.
    return languageCode.compare(0, 2, "zh") == 0;
}

const char* BUBBLEResManage::textFileForLanguage(const std::string& languageCode) {
    return isChineseLanguage(languageCode) ? "text/text_cn.xml" : "text/text_en.xml";
}

BUBBLEResManage::BUBBLEResManage() {
    const std::string language = pond::deviceLanguage();
    chinese_ = isChineseLanguage(language);
    imgLookup_ = chinese_ ? &BUBBLEResInCodeImg::getResImgPath_cn : &BUBBLEResInCodeImg::getResImgPath_en;
    textFile_ = textFileForLanguage(language);
    // A missing or broken text file gives an empty dictionary (the reader logs it).
    texts_ = pond::readPlistDictionary(textFile_);
    // Copied as std::string so that getResText can search the dictionary without building a
    // temporary key for each call.
    textKeys_.assign(BUBBLEResInCodeTxt::bubble_res_txt_key,
                     BUBBLEResInCodeTxt::bubble_res_txt_key + TXT_ID_COUNT);
}

const char* BUBBLEResManage::getResImgPath(BUBBLE_RES_IMG_ID id) {
    return imgLookup_(id);
}

pond::Texture* BUBBLEResManage::getResTexture(BUBBLE_RES_IMG_ID id) {
    return pond::TextureCache::shared().addImage(getResImgPath(id));
}

pond::Texture* BUBBLEResManage::getResTextureData(BUBBLE_RES_IMG_ID id) {
    // Decoded afresh by the backend's loader (pixels where a backend draws); the shared
    // cache is neither read nor filled. The loader reads and frees the file's bytes.
    return pond::TextureCache::shared().loadUncached(getResImgPath(id));
}

// The returned pointer refers to the dictionary's own string. It stays valid as long as the
// catalogue exists, since the dictionary is not changed after construction; deleteInstance may end
// that.
const char* BUBBLEResManage::getResText(BUBBLE_RES_TXT_ID id) {
    if (id < 0 || id >= TXT_ID_COUNT) {
        pond::log("BUBBLEResManage::getResText: text id %d is outside the table", int(id));
        return "";
    }
    auto found = texts_.find(textKeys_[std::size_t(id)]);
    if (found == texts_.end()) {
        pond::log("BUBBLEResManage::getResText: %s has no text \"%s\"", textFile_.c_str(),
                  textKeys_[std::size_t(id)].c_str());
        return "";
    }
    return found->second.c_str();
}
