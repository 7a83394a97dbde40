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
    textKeys_.assign(BUBBLEResInCodeTxt::bubble_res_txt_key,
                     BUBBLEResInCodeTxt::bubble_res_txt_key + TXT_ID_COUNT);
}

const char* BUBBLEResManage::getResImgPath(BUBBLE_RES_IMG_ID id) {
    return imgLookup_(id);
}

pond::Texture* BUBBLEResManage::getResTexture(BUBBLE_RES_IMG_ID id) {
    return pond::TextureCache::shared().addImage(getResImgPath(id));
}

namespace {

uint32_t bigEndian(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// The pixel size from a PNG or JPEG file's header; false for anything else.
bool imageSize(const std::vector<uint8_t>& b, int& width, int& height) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
        width = int(bigEndian(b, 16, 4));
        height = int(bigEndian(b, 20, 4));
        return width > 0 && height > 0;
    }
    if (b.size() >= 4 && b[0] == 0xff && b[1] == 0xd8) {
        std::size_t at = 2;
        while (at + 4 <= b.size()) {
            if (b[at] != 0xff) return false;
            uint8_t marker = b[at + 1];
            if (marker == 0xff) {
                ++at;
                continue;
            }
            std::size_t length = bigEndian(b, at + 2, 2);
            bool frame =
                marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                if (at + 9 > b.size()) return false;
                height = int(bigEndian(b, at + 5, 2));
                width = int(bigEndian(b, at + 7, 2));
                return width > 0 && height > 0;
            }
            if (length < 2) return false;
            at += 2 + length;
        }
    }
    return false;
}

}  // namespace

pond::Texture* BUBBLEResManage::getResTextureData(BUBBLE_RES_IMG_ID id) {
    const std::string path = getResImgPath(id);
    pond::FileUtils& files = pond::FileUtils::shared();
    std::vector<uint8_t> bytes = files.getDataFromFile(files.fullPathForFilename(path));
    int width = 0, height = 0;
    if (!imageSize(bytes, width, height)) {
        pond::log("BUBBLEResManage::getResTextureData: \"%s\" is missing or not a PNG or JPEG image",
                  path.c_str());
        return nullptr;
    }
    return pond::Texture::create(path, width, height);
}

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
