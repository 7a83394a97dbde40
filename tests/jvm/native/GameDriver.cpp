// The test driver's natives (org.pond.bubble.test.GameDriver): the game run headless on
// a thread of its own, which the engine attaches to the VM as a phone's game thread is.
// Java sends it one command at a time and waits for the answer; the host's callbacks come
// from Java threads in between, as on a phone.
#include <jni.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BUBBLEApplication.h"
#include "bridge/AdControl.h"
#include "bridge/GAMEAddition.h"
#include "bridge/HostClasses.h"
#include "persistence/BUBBLEData.h"
#include "pond/audio.h"
#include "pond/backend.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/files.h"
#include "pond/hostcall.h"
#include "pond/jni_bridge.h"
#include "pond/log.h"
#include "pond/platform.h"
#include "pond/random.h"
#include "pond/store.h"
#include "pond/view.h"

namespace {

// Carries text commands from Java to a game running on its own thread, and the answers back.
// start() makes the one Game and its thread, which sets the game up, posts a first reply and then
// loops. run() fills the request slot, wakes the loop and waits for the reply slot; stop() raises
// quit, joins the thread and frees everything. There is one slot each way, so a second command
// must not be sent before the first is answered. Time moves only when a frames command steps it,
// by this many seconds a frame.
constexpr double kFrame = 1.0 / 60.0;

struct Game {
    std::thread thread;
    // Written by the game thread itself, so the log capture can compare against it without
    // touching the std::thread object that the starting thread assigns.
    std::thread::id gameThread;
    std::mutex mutex;
    std::condition_variable cv;
    // The waits test these flags, so an early wake-up or a notice sent before the wait began does
    // no harm.
    bool hasRequest = false, hasReply = false, quit = false;
    std::string request, reply;
    // Set up by the game thread.
    std::unique_ptr<pond::Application> app;
    std::unique_ptr<pond::VideoBackend> video;
    // Guards log alone, since lines may arrive from other threads while a command runs.
    std::mutex logMutex;
    std::vector<std::string> log;
    int payCalls = 0;
    std::string lastPay;
};
// Null means not started; start() refuses while it is set, and stop() makes it null again.
Game* g_game = nullptr;

// Splits on any run of white space, so no argument can hold a space; blank input gives an empty
// list.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Writes and parses the whole dump to take one member out. Bad JSON, a dump that is not an object
// and an absent name all answer "null", the same text as a real null.
std::string section(const char* name) {
    rapidjson::Document doc;
    const std::string text = pond::writeDump();
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(name)) return "null";
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buf);
    doc[name].Accept(writer);
    return buf.GetString();
}

// Stops early once the director has ended and still answers "ok". 60 frames move the virtual clock
// one second; zero or less runs none.
std::string frames(long n) {
    pond::Director* director = pond::Director::getInstance();
    for (long i = 0; i < n && !director->hasEnded(); ++i) {
        director->mainLoop(float(kFrame));
        // Moves the clock by the same step the frame was given, so the two ways of telling time
        // agree.
        pond::advanceVirtualClock(kFrame);
    }
    return "ok";
}

// Calls into the game as its screens and the facade do.
std::string call(const std::vector<std::string>& w) {
    // The two choices differ in type, so this is a new string, which the reference keeps alive.
    const std::string& what = w.size() > 1 ? w[1] : "";
    // Reads words 2 to 5 unchecked, so a caller must first make sure there are six. Text that is
    // no number reads as 0.
    auto rect = [&]() {
        return pond::Rect(std::strtof(w[2].c_str(), nullptr), std::strtof(w[3].c_str(), nullptr),
                          std::strtof(w[4].c_str(), nullptr), std::strtof(w[5].c_str(), nullptr));
    };
    if (what == "facade") {
        GAMEAddition::getInstance();
    } else if (what == "AdControl.Init") {
        AdControl::Init();
    } else if (what == "AdControl.ShowBanner") {
        AdControl::ShowBanner();
    } else if (what == "AdControl.ShowIntersititial") {
        AdControl::ShowIntersititial();
    } else if (what == "AdControl.ShowVideoAd") {
        AdControl::ShowVideoAd();
    } else if (what == "AdControl.ShowNative" && w.size() == 6) {
        AdControl::ShowNative(rect());
    } else if (what == "AdControl.HideBanner") {
        AdControl::HideBanner();
    } else if (what == "AdControl.checkVideoAdLoaded") {
        return std::to_string(AdControl::checkVideoAdLoaded());
    } else if (what == "BUBBLEData.showPopAD") {
        BUBBLEData::sharedInstance()->showPopAD();
    } else if (what == "GAMEAddition.buyItem" && w.size() == 3) {
        GAMEAddition::getInstance()->buyItem(w[2]);
    } else if (what == "badUtf8") {
        // Bytes that are not UTF-8 (a stray byte, an encoded surrogate), a NUL and a
        // four-byte character: the VM must get a proper string, never these bytes.
        GAMEAddition::getInstance()->buyItem(
            std::string("a\xff"
                        "b\xed\xa0\x80"
                        "c\0d\xf0\x9f\x98\x80",
                        13));
    } else if (what == "GAMEAddition.setPayResultCallBack") {
        // Keeps a count and the last result only: after one result of 1, "ok" and "gold", payCalls
        // answers "1 1 ok gold".
        GAMEAddition::getInstance()->setPayResultCallBack(
            [](int result, const char* msg, std::string product) {
                ++g_game->payCalls;
                g_game->lastPay = std::to_string(result) + " " + msg + " " + product;
            });
    } else if (what == "GAMEAddition.onPayResult" && w.size() == 5) {
        GAMEAddition::getInstance()->onPayResult(std::atoi(w[2].c_str()), w[3].c_str(), w[4]);
    } else if (what == "payCalls") {
        return std::to_string(g_game->payCalls) + " " + g_game->lastPay;
    } else if (what == "missing") {
        // A class and a method the host does not have: logged, ignored, a query reads false.
        pond::callStaticVoid("org/pond/bubble/NoSuchClass", "ShowBanner");
        pond::callStaticVoid(host_classes::kAdControlAdmob, "NoSuchMethod", 1, 2.5f, true, "x");
        const bool answer = pond::callStaticBool(host_classes::kAdControlFB, "HasNoSuchThing");
        return answer ? "true" : "false";
    } else {
        return "error: unknown call '" + what + "'";
    }
    // Says the call was made, not that it had any effect.
    return "ok";
}

// Runs on the game thread with the request mutex released. Failures come back as text starting
// with "error:", never as an exception of its own.
std::string execute(const std::string& command) {
    const std::vector<std::string> w = words(command);
    if (w.empty()) return "error: empty command";
    // A wrong number of words falls through to the unknown command answer; a count that is no
    // number reads as 0 frames.
    if (w[0] == "frames" && w.size() == 2) return frames(std::atol(w[1].c_str()));
    if (w[0] == "gold") return std::to_string(BUBBLEData::sharedInstance()->getGoldNum());
    if (w[0] == "saved") return section("saved");
    if (w[0] == "services") return section("services");
    if (w[0] == "log") {
        std::lock_guard<std::mutex> lock(g_game->logMutex);
        std::string out;
        for (const std::string& line : g_game->log) out += line + "\n";
        // Reading empties the log, so each log command gets only the lines since the last one.
        g_game->log.clear();
        return out;
    }
    if (w[0] == "call") return call(w);
    return "error: unknown command '" + w[0] + "'";
}

// Puts files, language, random numbers and clock in place before the application exists, so that
// launching already sees them.
bool setUp(const std::string& searchPaths, const std::string& data, int width, int height, long seed) {
    std::vector<std::string> dirs;
    std::string dir;
    std::istringstream in(searchPaths);
    while (std::getline(in, dir, ':'))
        if (!dir.empty()) dirs.push_back(dir);
    pond::FileUtils& files = pond::FileUtils::shared();
    files.setSearchPaths(dirs);
    files.setWritablePath(data);
    pond::setDeviceLanguage("en");
    // A negative seed leaves both generators alone; otherwise the C library's and the engine's are
    // both seeded, to make runs repeatable.
    if (seed >= 0) {
        srand48(seed);
        pond::seedRandom(uint64_t(seed));
    }
    // A fixed starting time keeps the run independent of the real clock.
    pond::useVirtualClock(1700000000);
    g_game->app = std::make_unique<BUBBLEApplication>();
    g_game->app->surfaceAttributes();
    pond::View::setPlatformFrameSize(pond::Size(float(width), float(height)));
    g_game->video = pond::createNullBackend();
    pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
    return g_game->app->launch();
}

// The application goes first, while the backend, director, audio and store it may use are still
// there.
void tearDown() {
    g_game->app.reset();
    g_game->video.reset();
    pond::Director::destroyInstance();
    pond::AudioEngine::shared().end();
    pond::UserDefault::shared().close();
}

// Takes its strings by value, so the thread has its own copies after start() returns.
void gameThread(std::string searchPaths, std::string data, int width, int height, long seed) {
    Game& g = *g_game;
    g.gameThread = std::this_thread::get_id();
    pond::jni::env();  // the engine attaches its game thread, as on a phone
    // The capture holds a reference to the Game, so it must be taken off before the Game is
    // deleted. The prefix tells which thread wrote the line.
    pond::setLogCapture([&g](const std::string& line) {
        std::lock_guard<std::mutex> lock(g.logMutex);
        g.log.push_back((std::this_thread::get_id() == g.gameThread ? "game|" : "other|") + line);
    });
    const bool ok = setUp(searchPaths, data, width, height, seed);
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        // After a failed launch the loop below still runs, so stop() can end and join the thread
        // as usual; until then start() keeps refusing.
        g.reply = ok ? "ok" : "error: launch failed";
        g.hasReply = true;
    }
    g.cv.notify_all();
    for (;;) {
        std::unique_lock<std::mutex> lock(g.mutex);
        g.cv.wait(lock, [&g] { return g.hasRequest || g.quit; });
        // Quit wins over a request that is still waiting, which is then never answered.
        if (g.quit) break;
        const std::string request = g.request;
        g.hasRequest = false;
        // The lock is released while the command runs, so a long one does not hold the mutex; the
        // request was copied out for that reason.
        lock.unlock();
        std::string reply = execute(request);
        lock.lock();
        g.reply = reply;
        g.hasReply = true;
        lock.unlock();
        // Both sides wait on the same condition variable, so everyone is woken and tests their own
        // flag.
        g.cv.notify_all();
    }
    // Taken down on the thread that set it up, with the log capture still on to catch the last
    // lines.
    tearDown();
    pond::setLogCapture(nullptr);
    // A native thread attached to the VM must detach before it exits.
    pond::jni::detachCurrentThread();
}

std::string waitReply() {
    std::unique_lock<std::mutex> lock(g_game->mutex);
    g_game->cv.wait(lock, [] { return g_game->hasReply; });
    // Cleared so that the next wait cannot take this old reply. There is no time limit: a command
    // that hangs blocks the caller too.
    g_game->hasReply = false;
    return g_game->reply;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_pond_bubble_test_GameDriver_start(JNIEnv* env, jclass,
                                                                      jstring searchPaths, jstring data,
                                                                      jint width, jint height, jlong seed) {
    if (g_game) return JNI_FALSE;
    // Set before the thread starts, because gameThread reads it at once.
    g_game = new Game();
    // The Java strings are converted here, since a JNIEnv is good only on its own thread.
    g_game->thread = std::thread(gameThread, pond::jni::toStdString(env, searchPaths),
                                 pond::jni::toStdString(env, data), int(width), int(height), long(seed));
    return waitReply() == "ok" ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_pond_bubble_test_GameDriver_run(JNIEnv* env, jclass, jstring command) {
    // Without a game thread nobody would reply, so this answers at once instead of waiting.
    if (!g_game) return pond::jni::newString(env, "error: not started");
    {
        std::lock_guard<std::mutex> lock(g_game->mutex);
        g_game->request = pond::jni::toStdString(env, command);
        g_game->hasRequest = true;
    }
    g_game->cv.notify_all();
    return pond::jni::newString(env, waitReply());
}

JNIEXPORT void JNICALL Java_org_pond_bubble_test_GameDriver_stop(JNIEnv*, jclass) {
    if (!g_game) return;
    {
        std::lock_guard<std::mutex> lock(g_game->mutex);
        g_game->quit = true;
    }
    g_game->cv.notify_all();
    // The thread uses the Game until its very end, so it must be joined before the delete. After
    // that a new start() can succeed.
    g_game->thread.join();
    delete g_game;
    g_game = nullptr;
}

}  // extern "C"
