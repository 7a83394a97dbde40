// The state dump: built-in fields, the node tree, saved values with their types, audio
// since the last dump, and sections and node fields registered from outside.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pond/audio.h"
#include "pond/backend.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/files.h"
#include "pond/label.h"
#include "pond/log.h"
#include "pond/platform.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "pond/store.h"
#include "support/files.h"

namespace {

// Runs real dumps against a controlled world: a store in a temporary directory, a recording audio
// backend, a null video backend and a virtual clock that starts at 1234567890, so the expected
// values are fixed numbers. A test builds a scene or registers sections, calls dump() and reads
// the parsed document. Log lines gather in logs, which lets a test count complaints. The director,
// store, audio engine, clock and registered sections are global and outlive a test, so TearDown
// puts them back.
class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.ok());
        dir = tmp.path() + "/";
        pond::FileUtils::shared().setSearchPaths({BUBBLE_FIXTURES_DIR, BUBBLE_ASSETS_DIR});
        ASSERT_TRUE(pond::UserDefault::shared().open(dir + "store.sqlite"));
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        // The audio engine is shared between tests; the result is thrown away so that effects
        // played earlier do not show up in this test's first dump.
        pond::AudioEngine::shared().takePlayedEffects();
        pond::useVirtualClock(1234567890);
        video = pond::createNullBackend();
        // The lambda keeps a pointer to this fixture, so TearDown must clear the capture before
        // the fixture is destroyed.
        pond::setLogCapture([this](const std::string& line) { logs.push_back(line); });
        pond::setLogQuiet(true);
    }
    void TearDown() override {
        // Done here and not only in the tests, because a failed ASSERT leaves a test early.
        // OddStringsGiveValidJsonEverywhere registers lambdas under both names that refer to its
        // local variables, so no dump may run between its end and these removals.
        pond::removeDumpSection("board");
        pond::removeNodeDumpFields("test");
        // The director goes first, while the video backend is still alive.
        pond::Director::destroyInstance();
        video.reset();
        // Closed before the members are destroyed, so the database is no longer open when tmp
        // goes.
        pond::UserDefault::shared().close();
        pond::useRealClock();
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
    }
    // Each call also ends an audio period: effects listed in one dump are absent from the next, so
    // call it once per state under test. A parse error is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value; the test then goes on with the broken
    // document.
    rapidjson::Document dump() {
        rapidjson::Document d;
        std::string text = pond::writeDump();
        d.Parse(text.c_str());
        EXPECT_FALSE(d.HasParseError()) << text;
        return d;
    }

    test_support::TempDir tmp{"pond-dump"};
    std::string dir;
    std::unique_ptr<pond::VideoBackend> video;
    std::vector<std::string> logs;
};

TEST_F(DumpTest, TopLevelTreeSavedAndAudio) {
    pond::Director* director = pond::Director::getInstance();
    pond::Scene* scene = pond::Scene::create();
    pond::Sprite* sprite = pond::Sprite::create("demo/sprite.png");
    ASSERT_TRUE(sprite);
    // 100.25, 1.5 and 0.5 are exact in binary and need at most two decimals, so they pass through
    // float, the dump's rounding and the parser unchanged and can be compared as doubles.
    sprite->setPosition(100.25f, 200);
    sprite->setScale(1.5f, 0.5f);
    sprite->setRotation(30);
    sprite->setOpacity(128);
    sprite->setVisible(false);
    scene->addChild(sprite, 3, 42);
    pond::Sprite* inner = pond::Sprite::create();
    sprite->addChild(inner, -1, 7);
    pond::LabelBMFont* label = pond::LabelBMFont::create("Score 10", "demo/demo_font.fnt");
    ASSERT_TRUE(label);
    scene->addChild(label);
    director->runWithScene(scene);
    // Two counters move side by side: mainLoop raises the director's frame number and the second
    // call moves the virtual clock. Sixty rounds give frame 60 and, at 60 frames a second, one
    // whole second: 1234567890 becomes 1234567891.
    for (int i = 0; i < 60; ++i) {
        director->mainLoop(1.0f / 60);
        pond::advanceVirtualClockFrames(1);
    }

    pond::UserDefault& store = pond::UserDefault::shared();
    store.setBoolForKey("sound", true);
    store.setIntegerForKey("gold", 1000);
    store.setDoubleForKey("ratio", 0.5);
    store.setStringForKey("name", "a \"quoted\" name");
    pond::AudioEngine::shared().playBackgroundMusic("sound/android/main_bg.mp3");
    pond::AudioEngine::shared().playEffect("sound/android/bomb.ogg");

    rapidjson::Document d = dump();
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["version"].GetInt(), pond::kDumpVersion);
    EXPECT_EQ(d["frame"].GetUint64(), 60u);
    EXPECT_EQ(d["clock"].GetInt64(), 1234567891);
    EXPECT_STREQ(d["scene"].GetString(), "Scene");

    const auto& tree = d["tree"];
    EXPECT_STREQ(tree["class"].GetString(), "Scene");
    ASSERT_EQ(tree["children"].Size(), 2u);
    const auto& s = tree["children"][1];  // z 3 is drawn after the label's z 0
    EXPECT_STREQ(s["class"].GetString(), "Sprite");
    EXPECT_EQ(s["tag"].GetInt(), 42);
    EXPECT_EQ(s["z"].GetInt(), 3);
    EXPECT_DOUBLE_EQ(s["x"].GetDouble(), 100.25);
    EXPECT_DOUBLE_EQ(s["y"].GetDouble(), 200);
    EXPECT_DOUBLE_EQ(s["sx"].GetDouble(), 1.5);
    EXPECT_DOUBLE_EQ(s["sy"].GetDouble(), 0.5);
    EXPECT_DOUBLE_EQ(s["rot"].GetDouble(), 30);
    EXPECT_EQ(s["opacity"].GetInt(), 128);
    EXPECT_FALSE(s["visible"].GetBool());
    EXPECT_STREQ(s["image"].GetString(), "demo/sprite.png");
    ASSERT_EQ(s["children"].Size(), 1u);
    EXPECT_TRUE(s["children"][0]["image"].IsNull()) << "a sprite without a texture";
    EXPECT_EQ(s["children"][0]["z"].GetInt(), -1);
    // Added after the sprite but listed first: children come in drawing order, and the label's
    // default z of 0 is below the sprite's 3.
    const auto& l = tree["children"][0];
    EXPECT_STREQ(l["class"].GetString(), "LabelBMFont");
    EXPECT_STREQ(l["text"].GetString(), "Score 10");
    // Fields depend on the node's class: a label has text and no image key at all, while a sprite
    // without a texture has the key with null. The odd strings test tells the two apart by this.
    EXPECT_FALSE(l.HasMember("image"));

    const auto& saved = d["saved"];
    // RapidJSON's GetBool and GetInt assert on the stored type, so these lines also check that a
    // saved value came back as the type it was set with.
    EXPECT_TRUE(saved["sound"].GetBool());
    EXPECT_EQ(saved["gold"].GetInt(), 1000);
    EXPECT_DOUBLE_EQ(saved["ratio"].GetDouble(), 0.5);
    EXPECT_STREQ(saved["name"].GetString(), "a \"quoted\" name");

    const auto& audio = d["audio"];
    EXPECT_STREQ(audio["music"].GetString(), "sound/android/main_bg.mp3");
    ASSERT_EQ(audio["effects"].Size(), 1u);
    EXPECT_STREQ(audio["effects"][0]["path"].GetString(), "sound/android/bomb.ogg");
    // An effect carries the frame in which it was played; this one was played after the loop had
    // reached 60.
    EXPECT_EQ(audio["effects"][0]["frame"].GetUint64(), 60u);

    // The next dump lists only what is new; stopped music is null.
    pond::AudioEngine::shared().stopBackgroundMusic();
    rapidjson::Document again = dump();
    EXPECT_EQ(again["audio"]["effects"].Size(), 0u);
    EXPECT_TRUE(again["audio"]["music"].IsNull());
}

// Without a running scene the keys stay in the dump with null, so a reader can look them up
// without testing for their presence. The saved values do not depend on a scene.
TEST_F(DumpTest, NoSceneGivesNullTree) {
    rapidjson::Document d = dump();
    EXPECT_TRUE(d["scene"].IsNull());
    EXPECT_TRUE(d["tree"].IsNull());
    EXPECT_TRUE(d["saved"].IsObject());
}

TEST_F(DumpTest, RegisteredSectionsAndNodeFields) {
    pond::Director* director = pond::Director::getInstance();
    pond::Scene* scene = pond::Scene::create();
    scene->addChild(pond::Node::create(), 0, 5);
    director->runWithScene(scene);

    // A provider of this kind returns JSON text, which becomes part of the document: rows is read
    // back below as a number inside an object, not as a string.
    pond::setDumpSection("board", [] { return std::string(R"({"rows": 3, "cells": [1, 2]})"); });
    pond::setDumpSection("broken", [] { return std::string("{not json"); });
    // Throws an int, which a handler for std::exception would not catch; the dump has to survive
    // that as well.
    pond::setDumpSection("throws", []() -> std::string { throw 1; });
    logs.clear();
    // Refused when it is registered, not when the dump is written: the log line is there before
    // any dump and the section does not exist afterwards.
    pond::setDumpSection("tree", [] { return std::string("1"); });
    EXPECT_EQ(logs.size(), 1u) << "built-in names cannot be taken";
    EXPECT_FALSE(pond::hasDumpSection("tree"));
    pond::setNodeDumpFields("test",
                            [](const pond::Node& n, std::vector<std::pair<std::string, std::string>>& f) {
                                // Called for the nodes of the tree; tag 5 picks out the one child,
                                // so the scene itself gets no extra fields.
                                if (n.getTag() == 5) {
                                    // The second half of a pair is JSON text, not a plain value. A
                                    // string has to go through jsonString to get its quotes and
                                    // escapes, while the 999 below is already a valid number.
                                    f.emplace_back("kind", pond::jsonString("green \"7\""));
                                    f.emplace_back("x", "999");  // a built-in field is not overwritten
                                }
                            });

    // Drops the line about the refused name, so the count of two below covers just "broken" and
    // "throws".
    logs.clear();
    rapidjson::Document d = dump();
    EXPECT_EQ(d["board"]["rows"].GetInt(), 3);
    EXPECT_EQ(d["board"]["cells"].Size(), 2u);
    EXPECT_TRUE(d["broken"].IsNull());
    EXPECT_TRUE(d["throws"].IsNull());
    EXPECT_EQ(logs.size(), 2u) << "one line per bad section";
    const auto& node = d["tree"]["children"][0];
    EXPECT_STREQ(node["kind"].GetString(), "green \"7\"");
    // The node was never moved, so 0 is its own x; 999 would mean that the registered field had
    // won.
    EXPECT_DOUBLE_EQ(node["x"].GetDouble(), 0);

    pond::removeDumpSection("broken");
    pond::removeDumpSection("throws");
    pond::removeNodeDumpFields("test");
    // After removal the key is gone altogether, unlike a failing section, which stays as null.
    rapidjson::Document after = dump();
    EXPECT_FALSE(after.HasMember("broken"));
    EXPECT_FALSE(after["tree"]["children"][0].HasMember("kind"));
}

// Strings from anywhere (texture paths, label text, saved keys and values, sound
// paths, fields and sections of the game) come out as valid JSON: quotes, backslashes,
// control characters and NUL escaped, and bytes that are not UTF-8 as U+FFFD.
TEST_F(DumpTest, OddStringsGiveValidJsonEverywhere) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // Replacement goes byte by byte, not once per bad sequence: the two bytes of a cut three-byte
    // character give two U+FFFD, a surrogate's three bytes give three. The case with NUL passes
    // its length, 18, because a string built from a plain literal would end at the NUL.
    const Case cases[] = {
        {"quote \" back \\ slash", "quote \" back \\ slash"},
        {std::string("ctl \x01\n\t\x1f nul \0 end", 18), std::string("ctl \x01\n\t\x1f nul \0 end", 18)},
        {"caf\xC3\xA9 \xF0\x9F\x8E\x88", "caf\xC3\xA9 \xF0\x9F\x8E\x88"},  // valid multi-byte stays
        {"lone \xFF byte", "lone " + fffd + " byte"},
        {"cut \xE2\x82", "cut " + fffd + fffd},
        {"overlong \xC0\xAF", "overlong " + fffd + fffd},
        {"surrogate \xED\xA0\x80", "surrogate " + fffd + fffd + fffd},
        {"too big \xF4\x90\x80\x80", "too big " + fffd + fffd + fffd + fffd},
    };
    pond::Director* director = pond::Director::getInstance();
    pond::Scene* scene = pond::Scene::create();
    director->runWithScene(scene);
    // Holds a reference to each texture for the length of the test, besides whatever the sprites
    // hold.
    std::vector<pond::RefPtr<pond::Texture>> textures;
    int i = 0;
    for (const Case& c : cases) {
        textures.emplace_back(pond::Texture::create(c.in, 1, 1));
        // The case number is the node's tag. The field callback uses it as an index into cases,
        // and the checks use it to find the nodes again.
        scene->addChild(pond::Sprite::createWithTexture(textures.back().get()), 0, i);
        // A label may not be created for some of these strings, so null is skipped here; the count
        // of labels at the end makes sure that at least one was tested.
        if (pond::LabelBMFont* label = pond::LabelBMFont::create(c.in, "demo/demo_font.fnt"))
            scene->addChild(label, 1, i);
        // The odd string is part of the key as well as the value, so the escaping of keys is
        // tested too. The number in front keeps the keys apart.
        pond::UserDefault::shared().setStringForKey("k" + std::to_string(i) + c.in, c.in);
        pond::AudioEngine::shared().playEffect(c.in);
        ++i;
    }
    pond::setNodeDumpFields(
        "test", [&](const pond::Node& n, std::vector<std::pair<std::string, std::string>>& f) {
            // The tag is used as an array index, so nodes with a negative tag must be left out.
            // The tags given above run from 0 to 7, one for each case.
            if (n.getTag() >= 0)
                f.emplace_back("f" + cases[n.getTag()].in, pond::jsonString(cases[n.getTag()].in));
        });
    // A provider that writes raw bytes into its JSON by hand.
    pond::setDumpSection("board", [&] { return "{\"raw\": \"" + cases[3].in + cases[2].in + "\"}"; });

    // Calls writeDump directly because dump() parses without checking the encoding. With the
    // validating flag, a byte that is not UTF-8 left in the text is a parse error.
    const std::string text = pond::writeDump();
    rapidjson::Document d;
    d.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    ASSERT_FALSE(d.HasParseError()) << "offset " << d.GetErrorOffset();
    // Takes the length from the value, since reading it as a C string would stop at an embedded
    // NUL. Another type gives a marker text, so the comparison fails with a readable message
    // instead of tripping an assertion in RapidJSON.
    auto str = [](const rapidjson::Value& v) {
        return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : std::string("(not a string)");
    };
    // Keys may hold NUL: look them up with their length.
    auto member = [](const rapidjson::Value& object, const std::string& key) -> const rapidjson::Value& {
        // Returned by reference, so it has to outlive the call; a default Value is null, which
        // str() turns into its marker text.
        static const rapidjson::Value missing;
        auto it = object.FindMember(
            rapidjson::Value(rapidjson::StringRef(key.data(), rapidjson::SizeType(key.size()))));
        return it == object.MemberEnd() ? missing : it->value;
    };
    const auto& children = d["tree"]["children"];
    i = 0;
    int labels = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        bool sprite = false;
        // Searched by tag rather than by position: labels have z 1 and come after the sprites, and
        // some may be missing.
        for (const auto& n : children.GetArray()) {
            if (n["tag"].GetInt() != i) continue;
            if (n.HasMember("image")) {
                sprite = true;
                EXPECT_EQ(str(n["image"]), c.out);
            } else {
                ++labels;
                EXPECT_EQ(str(n["text"]), c.out);
            }
            // The field's name held the odd string too, so it is looked up under its repaired
            // form.
            EXPECT_EQ(str(member(n, "f" + c.out)), c.out);
        }
        EXPECT_TRUE(sprite);
        const std::string key = "k" + std::to_string(i) + c.out;
        EXPECT_EQ(str(member(d["saved"], key)), c.out);
        // Effects keep the order in which they were played, so the case number is also the index
        // here.
        EXPECT_EQ(str(d["audio"]["effects"][rapidjson::SizeType(i)]["path"]), c.out);
        ++i;
    }
    EXPECT_GT(labels, 0);
    // The provider's text was repaired after it was built: the lone byte became U+FFFD and the
    // valid multi-byte characters next to it stayed.
    EXPECT_EQ(str(d["board"]["raw"]), cases[3].out + cases[2].out);
}

// The writer sections use: values and nesting as compact JSON, the dump's rounding for
// number(double), nine significant digits for preciseNumber, integers exactly.
TEST(JsonWriter, WritesValuesAndNesting) {
    struct Case {
        const char* name;
        std::function<void(pond::JsonWriter&)> write;
        const char* text;
    };
    const Case cases[] = {
        {"object",
         [](pond::JsonWriter& w) {
             w.beginObject().key("a").number(1).key("b").boolean(false).key("c").null().endObject();
         },
         R"({"a":1,"b":false,"c":null})"},
        {"nesting",
         [](pond::JsonWriter& w) {
             w.beginArray()
                 .beginObject()
                 .key("k")
                 .beginArray()
                 .endArray()
                 .endObject()
                 .beginObject()
                 .endObject();
             w.endArray();
         },
         R"([{"k":[]},{}])"},
        {"rounding",
         [](pond::JsonWriter& w) {
             // Four decimals are kept: 1.23456789 becomes 1.2346, and 0.1f loses its float error.
             // -0.00001 rounds to zero and is written without a minus sign. JSON has no NaN or
             // infinity, so both become null.
             w.beginArray().number(0.1f).number(2.5).number(-0.00001).number(3.0).number(1.23456789);
             w.number(std::nan("")).number(HUGE_VAL).endArray();
         },
         "[0.1,2.5,0,3,1.2346,null,null]"},
        {"precise",
         [](pond::JsonWriter& w) {
             // Nine significant digits are enough to tell any two floats apart, so 1.2f shows as
             // 1.20000005 where number() would round it to 1.2.
             w.beginArray()
                 .preciseNumber(double(677.175049f))
                 .preciseNumber(double(1.2f))
                 .preciseNumber(46.0);
             w.preciseNumber(-0.0).preciseNumber(std::nan("")).endArray();
         },
         "[677.175049,1.20000005,46,0,null]"},
        {"integers",
         [](pond::JsonWriter& w) {
             // These must not pass through a double: 9007199254740993 is 2^53 + 1, which a double
             // would turn into 9007199254740992. The last value is the largest uint64_t.
             w.beginArray().number(-7).number(4000000000u).number(int64_t(-9007199254740993LL));
             w.number(uint64_t(18446744073709551615ULL)).endArray();
         },
         "[-7,4000000000,-9007199254740993,18446744073709551615]"},
        {"strings",
         [](pond::JsonWriter& w) { w.beginObject().key("q\"\n").string("a\\b\x01 \xFF").endObject(); },
         "{\"q\\\"\\n\":\"a\\\\b\\u0001 \xEF\xBF\xBD\"}"},
        {"scalar", [](pond::JsonWriter& w) { w.string("only"); }, R"("only")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pond::JsonWriter w;
        c.write(w);
        // Complete means that one whole value was written and everything opened was closed; a bare
        // scalar counts.
        EXPECT_TRUE(w.complete());
        EXPECT_EQ(w.text(), c.text);
    }
}

// A section that misuses its writer or leaves it open is null with one log line, and the
// rest of the dump is untouched.
TEST_F(DumpTest, WriterSectionsAndTheirMisuse) {
    struct Case {
        const char* name;
        std::function<void(pond::JsonWriter&)> write;
    };
    // The first six break a rule while writing, which the writer itself logs. The last two make no
    // wrong call but end without a complete value, so only the dump complains about them.
    const Case bad[] = {
        {"valueWithoutKey", [](pond::JsonWriter& w) { w.beginObject().number(1).endObject(); }},
        {"keyInArray", [](pond::JsonWriter& w) { w.beginArray().key("k").number(1).endArray(); }},
        {"twoKeys", [](pond::JsonWriter& w) { w.beginObject().key("a").key("b").number(1).endObject(); }},
        {"danglingKey", [](pond::JsonWriter& w) { w.beginObject().key("a").endObject(); }},
        {"wrongClose", [](pond::JsonWriter& w) { w.beginArray().endObject(); }},
        {"twoValues", [](pond::JsonWriter& w) { w.number(1).number(2); }},
        {"leftOpen", [](pond::JsonWriter& w) { w.beginObject().key("a").beginArray(); }},
        {"nothing", [](pond::JsonWriter&) {}},
    };
    // Naming DumpWriterFn picks the form of setDumpSection that hands the provider a writer, as
    // opposed to the one that takes returned text.
    for (const Case& c : bad) pond::setDumpSection(c.name, pond::DumpWriterFn(c.write));
    pond::setDumpSection("good", [](pond::JsonWriter& w) {
        w.beginObject().key("n").number(2.5).key("list").beginArray().string("x").endArray().endObject();
    });
    logs.clear();
    rapidjson::Document d = dump();
    for (const Case& c : bad) {
        EXPECT_TRUE(d[c.name].IsNull()) << c.name;
        // TearDown removes only "board", so these sections would otherwise appear in the dumps of
        // later tests.
        pond::removeDumpSection(c.name);
    }
    // One line from the writer for each misuse, one from the dump for each null section.
    EXPECT_EQ(logs.size(), 6u + 8u);
    EXPECT_DOUBLE_EQ(d["good"]["n"].GetDouble(), 2.5);
    EXPECT_STREQ(d["good"]["list"][0].GetString(), "x");
    pond::removeDumpSection("good");
}

}  // namespace
