// The resource catalogue: images by BUBBLE_RES_IMG_ID (path, cached texture, or a fresh
// decoded copy) and texts by BUBBLE_RES_TXT_ID from the device language's text file.
// The language is decided once, when the catalogue is built.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "persistence/BUBBLEResInCodeImg.h"
#include "persistence/BUBBLEResInCodeTxt.h"
#include "pond/base.h"
#include "pond/texture.h"

class BUBBLEResManage : public pond::Ref {
public:
    static BUBBLEResManage* createInstance();  // creates it if there is none
    static BUBBLEResManage* sharedInstance();  // creates it if there is none
    static void deleteInstance();

    // Which table and text file a device language selects ("zh..." is Chinese).
    static bool isChineseLanguage(const std::string& languageCode);
    static const char* textFileForLanguage(const std::string& languageCode);

    const char* getResImgPath(BUBBLE_RES_IMG_ID id);
    // The shared texture cache's texture for the image (one texture per path), or
    // nullptr when the file is missing.
    pond::Texture* getResTexture(BUBBLE_RES_IMG_ID id);
    // A new texture decoded from the file (autoreleased), not the cache's: the engine's
    // texture is its image object, with pixels wherever a backend draws. nullptr (logged)
    // when the file is missing or does not decode.
    pond::Texture* getResTextureData(BUBBLE_RES_IMG_ID id);
    // The text of the id's key in the language's text file; "" (logged) when it lacks it.
    const char* getResText(BUBBLE_RES_TXT_ID id);

    bool isChinese() const { return chinese_; }
    const std::string& textFile() const { return textFile_; }

    static BUBBLEResManage* _currInstance;

private:
    BUBBLEResManage();

    using ImgLookup = const char* (*)(int);
    ImgLookup imgLookup_ = nullptr;
    bool chinese_ = false;
    std::string textFile_;
    std::map<std::string, std::string> texts_;
    std::vector<std::string> textKeys_;
};
