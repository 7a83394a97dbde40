// The resource catalogue: image tables, language choice, textures and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "persistence/BUBBLEResManage.h"
#include "pond/backend.h"
#include "shell_env.h"
#include "support/files.h"

namespace {

// Tests the catalogue in two layers. The plain tables are checked first without an engine: image
// paths by id, text keys by id and the language test. The Catalogue fixture then builds a
// BUBBLEResManage for a chosen device language over the fixture assets and checks texts, shared
// textures and freshly decoded ones. The language picks the text file, while image paths stay the
// same, so textures are shared across languages. Lookups that fail give an empty string or a null
// texture.
TEST(ImageTables, BothTablesHoldTheSamePaths) {
    std::set<std::string> unique;
    for (int id = 0; id < IMG_ID_COUNT; ++id) {
        EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_cn(id), BUBBLEResInCodeImg::getResImgPath_en(id))
            << id;
        std::string path = BUBBLEResInCodeImg::getResImgPath_en(id);
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        EXPECT_EQ(path.rfind("image_iphone/", 0), 0u) << path;
        unique.insert(path);
    }
    // As many distinct paths as there are ids, so no two ids share a picture.
    EXPECT_EQ(unique.size(), 290u);
}

TEST(ImageTables, RowsAtTheDirectoryBoundaries) {
    // Hand-written rows, many at places where the directory changes. A row added or lost in the
    // table shifts the ids after it by one, and the next row here then fails.
    struct Row {
        int id;
        const char* path;
    } rows[] = {
        {0, "image_iphone/beer/jump/role_0.png"},
        {7, "image_iphone/beer/look/look_angle4.png"},
        {36, "image_iphone/bubbleColor/color/color_line_8.png"},
        {44, "image_iphone/cover/bb_powerball_bg01.png"},
        {57, "image_iphone/cover/img_start_bg.jpg"},
        {58, "image_iphone/cover/img_start_bg1.jpg"},
        {68, "image_iphone/cover/Life.png"},
        {89, "image_iphone/cover/the_red_on.png"},
        {105, "image_iphone/gameover/gamewin/fireworks_10.png"},
        {136, "image_iphone/gameover/gamewin/you_win.png"},
        {149, "image_iphone/loading/loading.jpg"},
        {162, "image_iphone/paopao/blue.png"},
        {174, "image_iphone/paopao/yellow.png"},
        {224, "image_iphone/play/wonoerful.png"},
        {282, "image_iphone/shop/Free_coins_down.png"},
        {289, "image_iphone/shop/new_life.png"},
    };
    for (const Row& row : rows)
        EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_en(row.id), row.path) << row.id;
    EXPECT_EQ(IMG_PAOPAO_BLUE, 162);
    EXPECT_EQ(IMG_LOADING_LOADING, 149);
    // 290 is one past the last id. Ids off either end give an empty string, not null, so callers
    // can build a std::string from the result.
    EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_en(290), "");
    EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_cn(-1), "");
}

TEST(TextTable, Keys) {
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(TXT_GAME_MAIN_NAME), "game_main_name");
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(11), "mount_haima_summary");
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(23), "mount_xiaojingyu_summary");
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(27), "emeny_info");
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(29), "hi_record");
    EXPECT_STREQ(BUBBLEResInCodeTxt::getResTxtKey(30), "");
}

TEST(LanguageChoice, OnlyChineseSelectsTheChineseTable) {
    EXPECT_TRUE(BUBBLEResManage::isChineseLanguage("zh"));
    // "z" and "hz" catch a test that looks at one letter or ignores the order; the empty code
    // counts as not Chinese.
    for (const char* code : {"en", "fr", "", "z", "hz"})
        EXPECT_FALSE(BUBBLEResManage::isChineseLanguage(code)) << code;
    EXPECT_STREQ(BUBBLEResManage::textFileForLanguage("zh"), "text/text_cn.xml");
    EXPECT_STREQ(BUBBLEResManage::textFileForLanguage("de"), "text/text_en.xml");
}

class Catalogue : public shell_test::GameTest {
protected:
    // Replaces the manager, which makes pointers from an earlier build invalid. The language must
    // be set before createInstance, as the new manager takes its text file from it.
    BUBBLEResManage* build(const char* language) {
        BUBBLEResManage::deleteInstance();
        pond::setDeviceLanguage(language);
        return BUBBLEResManage::createInstance();
    }
};

TEST_F(Catalogue, LanguageDecidesTheTextFileNotThePaths) {
    BUBBLEResManage* cn = build("zh");
    EXPECT_TRUE(cn->isChinese());
    EXPECT_EQ(cn->textFile(), "text/text_cn.xml");
    EXPECT_STREQ(cn->getResText(TXT_GAME_MAIN_NAME), "泡泡湾");
    // Kept as a std::string because the next build deletes the manager it came from.
    std::string cnPath = cn->getResImgPath(IMG_LOADING_LOADING);

    BUBBLEResManage* en = build("en");
    EXPECT_FALSE(en->isChinese());
    EXPECT_STREQ(en->getResText(TXT_GAME_MAIN_NAME), "Fixture Bay");
    EXPECT_STREQ(en->getResText(TXT_AREA), "Area");
    EXPECT_EQ(cnPath, en->getResImgPath(IMG_LOADING_LOADING));
    EXPECT_EQ(cnPath, "image_iphone/loading/loading.jpg");
}

TEST_F(Catalogue, MissingTextsReadEmptyAndAreLogged) {
    BUBBLEResManage* res = build("en");
    // The id is in the key table but the fixture text file has no entry for it, so the text reads
    // empty and the key goes to the log.
    EXPECT_STREQ(res->getResText(TXT_HI_RECORD), "");
    EXPECT_TRUE(logged("hi_record"));
    // Id 30 is past the key table and still reads empty instead of null.
    EXPECT_STREQ(res->getResText(BUBBLE_RES_TXT_ID(30)), "");

    // The manager is built again after the path change so that it has to look for its text file
    // where there is none.
    pond::FileUtils::shared().setSearchPaths({dataDir_});  // no text file at all
    res = build("en");
    EXPECT_STREQ(res->getResText(TXT_GAME_MAIN_NAME), "");
}

TEST_F(Catalogue, OneTexturePerImage) {
    BUBBLEResManage* res = build("en");
    pond::Texture* first = res->getResTexture(IMG_LOADING_LOADING);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(res->getResTexture(IMG_LOADING_LOADING), first);
    EXPECT_EQ(first->pixelsWide(), 60);
    EXPECT_EQ(first->pixelsHigh(), 100);
    // A different image must give a different texture; otherwise the equality above would also
    // hold for a manager that returns one texture for everything.
    EXPECT_NE(res->getResTexture(IMG_COVER_IMG_START_BG), first);
    // The same picture through the other language's table is the same texture.
    EXPECT_EQ(build("zh")->getResTexture(IMG_LOADING_LOADING), first);
}

TEST_F(Catalogue, MissingImagesGiveNoTexture) {
    BUBBLEResManage* res = build("en");
    EXPECT_EQ(res->getResTexture(IMG_PAOPAO_BLUE), nullptr);  // not among the fixtures
    EXPECT_EQ(res->getResTextureData(IMG_PAOPAO_BLUE), nullptr);
}

// Decoded as the drawing backends decode: a new texture with its pixels, outside the
// cache. A file whose header looks right but whose image data is broken gives none.
TEST_F(Catalogue, TextureDataIsAFreshDecodedTextureOutsideTheCache) {
    BUBBLEResManage* res = build("en");
    std::unique_ptr<pond::VideoBackend> video = pond::createOffscreenBackend(pond::Size(48, 80));
    ASSERT_NE(video, nullptr);
    pond::TextureCache& cache = pond::TextureCache::shared();
    pond::Texture* cached = res->getResTexture(IMG_COVER_BB_POWERBALL_BG01);
    ASSERT_NE(cached, nullptr);
    // Counted after the cached texture was fetched, so that load does not show up as a change
    // below.
    const std::size_t inCache = cache.count();
    struct Case {
        BUBBLE_RES_IMG_ID id;
        int width, height;
    };
    // One picture is already in the cache and the other has not been asked for in this test.
    // Neither may alter the count.
    for (const Case& c : {Case{IMG_COVER_BB_POWERBALL_BG01, 24, 40}, Case{IMG_LOADING_LOADING, 60, 100}}) {
        SCOPED_TRACE(c.id);
        pond::Texture* copy = res->getResTextureData(c.id);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, cached);
        EXPECT_EQ(copy->path(), res->getResImgPath(c.id));
        EXPECT_EQ(copy->pixelsWide(), c.width);
        EXPECT_EQ(copy->pixelsHigh(), c.height);
        EXPECT_NE(copy->backendData(), nullptr) << "decoded pixels";
    }
    EXPECT_EQ(cache.count(), inCache) << "the cache is not filled";
    EXPECT_EQ(res->getResTexture(IMG_COVER_BB_POWERBALL_BG01), cached);

    // A PNG signature and a valid header chunk of 10 x 10, then no image data.
    static const char kHeader[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x0a\0\0\0\x0a\x08\x06\0\0\0\x8d\x32\xcf\xbd";
    // The length is passed because the header holds zero bytes: built from the bare pointer, the
    // string would stop after the 8 signature bytes. sizeof counts the literal's closing zero,
    // hence the - 1.
    const std::string header(kHeader, sizeof kHeader - 1);
    std::filesystem::create_directories(dataDir_ + "/image_iphone/shop");
    test_support::writeFile(dataDir_ + "/image_iphone/shop/buy_up.png", header + "broken");
    // With the file known to exist, the null texture below comes from decoding and not from a
    // missing file.
    ASSERT_TRUE(test_support::exists(dataDir_ + "/image_iphone/shop/buy_up.png"));
    // The data directory becomes the one search path, so the table's relative path resolves to the
    // broken file.
    pond::FileUtils::shared().setSearchPaths({dataDir_ + "/"});
    // Emptied so that the message found below must come from this decode.
    logLines_.clear();
    EXPECT_EQ(res->getResTextureData(IMG_SHOP_BUY_UP), nullptr);
    EXPECT_TRUE(logged("cannot decode image: image_iphone/shop/buy_up.png"));
}

}  // namespace
