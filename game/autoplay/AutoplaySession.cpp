/*
 * Plays one level from start to end without a screen, either by a bot that picks its shots or from
 * a recorded list of touches. Both ways drive the real application through a Session, which fixes
 * the random seed, the clock and an empty save file so that a run can be repeated. The bot's
 * touches are stored with the frame number they were sent at; playReplay() sends them at the same
 * frames and checks that result, score and shot count agree.
 */
#include "autoplay/AutoplaySession.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/BUBBLEApplication.h"
#include "app/GameStatics.h"
#include "board/PaoPaoStatus.h"
#include "gameplay/AimRules.h"
#include "gameplay/BoardView.h"
#include "gameplay/FieldRules.h"
#include "gameplay/PanelLayer.h"
#include "pond/audio.h"
#include "pond/backend.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/files.h"
#include "pond/input.h"
#include "pond/log.h"
#include "pond/platform.h"
#include "pond/store.h"
#include "pond/texture.h"
#include "pond/view.h"

namespace Autoplay {

namespace {

namespace fs = std::filesystem;

// Game time per step, whatever the real speed: 60 frames make one second in the limits below.
constexpr float kFrame = 1.0f / 60.0f;
// A person's pace: at most one release a second of game time.
constexpr long kReleaseGap = 60;
// Without a release for this long while play is on, the bot is stuck.
constexpr long kStuckFrames = 60L * 90;

bool isPropKind(int kind) {
    return kind == rainbowProp || kind == bombProp || kind == blackHoleProp;
}

// One run of the application in this process, headless.
class Session {
public:
    // The order matters: old statics go first, and the seed, save file and virtual clock are set
    // before launch(), which reads the time to credit lives. The 480 x 800 frame equals the design
    // area, so both fit factors are 1 and nothing is stretched.
    explicit Session(const RunSetup& s) {
        resetGameStatics();
        pond::setLogQuiet(true);
        srand48(s.seed);
        pond::FileUtils& files = pond::FileUtils::shared();
        files.setSearchPaths({s.assets});
        std::error_code ignored;
        fs::create_directories(s.dataDir, ignored);
        // The side files go along with the database, because SQLite could otherwise apply a
        // leftover journal to the new one. Errors are ignored, since on a first run there is
        // nothing to remove.
        for (const char* f : {"UserDefault.sqlite", "UserDefault.sqlite-journal", "UserDefault.sqlite-wal",
                              "UserDefault.sqlite-shm"})
            fs::remove(fs::path(s.dataDir) / f, ignored);
        std::string writable = s.dataDir;
        if (writable.empty() || writable.back() != '/') writable += '/';
        files.setWritablePath(writable);
        pond::useVirtualClock(s.clock);
        pond::UserDefault::shared().open(writable + "UserDefault.sqlite");
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        pond::View::setPlatformFrameSize(pond::Size(480, 800));
        video_ = pond::createNullBackend();
        app_ = std::make_unique<BUBBLEApplication>();
        app_->playDirectly(s.level, s.props[0], s.props[1], s.props[2]);
        app_->surfaceAttributes();
        launched_ = app_->launch();
    }
    ~Session() {
        // The application goes first, while the director still exists: its destructor takes the
        // life timer off the director's scheduler. The reset below then finds that timer already
        // stopped.
        app_.reset();
        video_.reset();
        pond::Director::destroyInstance();
        pond::TextureCache::shared().removeAll();
        pond::UserDefault::shared().close();
        pond::AudioEngine::shared().end();
        resetGameStatics();
        pond::setLogQuiet(false);
    }
    bool launched() const { return launched_; }

    // One frame, as the host's headless mode runs it.
    void frame() {
        pond::Director::getInstance()->mainLoop(kFrame);
        pond::advanceVirtualClockFrames(1);
        // Counts finished frames, so a touch sent now is recorded with the number of frames run
        // before it.
        ++frames;
    }
    void touch(char phase, float x, float y) {
        pond::InputDispatcher* in = pond::Director::getInstance()->getInputDispatcher();
        const pond::Vec2 p(x, y);
        if (phase == 'd')
            in->touchBegan(0, p);
        else if (phase == 'm')
            in->touchMoved(0, p);
        else
            in->touchEnded(0, p);
        // Recorded only when a list is attached; a replay attaches none.
        if (record) record->push_back({frames, phase, x, y});
    }
    std::vector<InputEvent>* record = nullptr;
    long frames = 0;

private:
    std::unique_ptr<pond::VideoBackend> video_;
    std::unique_ptr<BUBBLEApplication> app_;
    bool launched_ = false;
};

PanelLayer* panel() {
    return PanelLayer::current();
}

bool over(const PanelLayer* p) {
    // A missing panel counts as over, so callers need no null check of their own.
    return !p || !p->result.empty();
}

void finish(const PanelLayer* p, long frames, int magicAtStart, RunResult& r) {
    r.frames = frames;
    if (!p) return;
    r.won = p->result == "win";
    r.score = p->attemptScore;
    r.gold = p->goldEarned;
    r.hearts = p->heartsCollected;
    r.gameMode = p->gameMode;
    // Counts the power-ups used in mode 4: 5 at the start and 2 left gives 3. A start value of -1
    // means it was not noted, and the field is then left alone.
    if (p->gameMode == 4 && magicAtStart >= 0) r.powerUpsGiven = magicAtStart - p->magicLeft;
}

// Ready for the next release: play on, nothing flying, moving or swapping, both
// bubbles at rest in their slots.
bool settled(const PanelLayer* p) {
    if (!p->board || !p->board->playActive || p->lost || p->won || p->swapping) return false;
    if (p->board->runningMoves > 0) return false;
    for (const auto& s : p->flyingSlots)
        if (s) return false;
    // A swap carries the statuses along, so either resting status will do.
    auto resting = [](PaoPao* b) { return b->getStatus() == ready || b->getStatus() == waiting; };
    if (!p->readyBubble || !resting(p->readyBubble.get())) return false;
    // The next bubble may be absent, but the ready one may not.
    if (p->nextBubble && !resting(p->nextBubble.get())) return false;
    return true;
}

// ok is false only when the file cannot be opened; an empty file gives an empty string with ok
// true.
std::string fileBytes(const std::string& path, bool& ok) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ok = f != nullptr;
    std::string out;
    if (!f) return out;
    char buf[8192];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

}  // namespace

// Returns 0 when either part is missing, which playReplay() reports as missing files. Hashing each
// size first keeps "ab" + "c" apart from "a" + "bc".
uint64_t levelHash(const std::string& assets, int level) {
    uint64_t h = fnv1a("", 0);
    for (int part = 1; part <= 2; ++part) {
        bool ok = false;
        const std::string bytes = fileBytes(
            assets + "/level/level" + std::to_string(level) + "_" + std::to_string(part) + ".json", ok);
        if (!ok) return 0;
        const uint64_t size = bytes.size();
        h = fnv1a(&size, sizeof size, h);  // the boundary between the files counts
        h = fnv1a(bytes.data(), bytes.size(), h);
    }
    return h;
}

// Takes at most one step per frame: lift the finger, wait for a swap, plan, or aim. A shot is
// therefore planned in one frame, aimed in a later one and released in the frame after that.
// botSeed feeds only the bot's own generator, apart from the seed given to the game.
RunResult playByBot(const RunSetup& setup, Skill skill, uint64_t botSeed, Replay* replay) {
    RunResult r;
    std::vector<InputEvent> inputs;
    Session s(setup);
    s.record = &inputs;
    Rng rng(botSeed);
    static thread_local Gameplay::FieldView view;

    int magicAtStart = -1;
    // Lets the first shot go without a wait: at frame 1 the gap is already 61.
    long lastRelease = -kReleaseGap;
    long lastProgress = 0;
    bool upDue = false, swapAsked = false, planned = false;
    Choice plan;
    pond::Vec2 point;
    if (s.launched()) s.frame();  // the play scene enters
    while (s.frames < setup.maxFrames) {
        // Looked up again each frame, since the scene may have changed while the last one ran.
        PanelLayer* p = panel();
        if (!p) {
            r.reason = "no play scene";
            break;
        }
        r.started = true;
        if (over(p)) break;
        if (magicAtStart < 0 && p->board && p->board->playActive) magicAtStart = p->magicLeft;
        if (upDue) {
            // The finger lifts one frame after it went down and moved.
            const int before = p->board ? p->board->shotCount : 0;
            s.touch('u', point.x, point.y);
            upDue = false;
            // Only a changed shot count proves that the release fired. If it did not, lastRelease
            // stays as it was and a new plan is made as soon as the field is settled.
            if (p->board && p->board->shotCount != before) {
                ++r.shots;
                lastRelease = s.frames;
                lastProgress = s.frames;
            }
        } else if (swapAsked) {
            // The plan is kept through the swap, so its angle is used afterwards without choosing
            // again.
            if (!p->swapping) swapAsked = false;
        } else if (settled(p) && s.frames - lastRelease >= kReleaseGap) {
            if (!planned) {
                Gameplay::fillFieldView(*p->board, view);
                Situation sit;
                sit.field = &view;
                sit.launcher = p->launcherPos;
                sit.readyKind = p->readyBubble->getType();
                sit.nextKind = p->nextBubble ? p->nextBubble->getType() : -1;
                // Swapping needs a next bubble and the swap item, and is ruled out while a
                // power-up is in the launcher.
                sit.canSwap = p->nextBubble && p->swapItem && !isPropKind(sit.readyKind);
                sit.gameMode = p->gameMode;
                sit.loseLineY = p->loseLineY();
                sit.shotCount = p->board->shotCount;
                sit.heartsLeft = p->objectiveTarget - p->heartsCollected;
                sit.scoreLeft = p->objectiveTarget - p->board->scoreProgress;
                plan = chooseShot(sit, skill, rng);
                r.predictions += plan.predictions;
                planned = true;
                if (plan.swap) {
                    // The item's anchor point in world coordinates, tapped down and up within one
                    // frame.
                    const pond::Vec2 b = p->swapItem->convertToWorldSpaceAR(pond::Vec2(0, 0));
                    s.touch('d', b.x, b.y);
                    s.touch('u', b.x, b.y);
                    swapAsked = true;
                }
            } else {
                // Turns the planned angle back into a screen position, so the shot goes through
                // the same touch handling as a player's.
                point = AimRules::touchPointForAngle(p->launcherPos, plan.angle);
                s.touch('d', point.x, point.y);
                s.touch('m', point.x, point.y);
                upDue = true;
                planned = false;
            }
        }
        // Time in which play is not active does not count towards being stuck.
        if (p->board && !p->board->playActive) lastProgress = s.frames;
        if (s.frames - lastProgress > kStuckFrames) {
            r.reason = "stuck: no shot fired for 90 s";
            break;
        }
        s.frame();
    }
    PanelLayer* p = panel();
    finish(p, s.frames, magicAtStart, r);
    // A reason set inside the loop is kept; a win has none.
    if (r.reason.empty() && !r.won) {
        if (p && p->result == "lose")
            r.reason = "the field reached the lose line";
        else if (s.frames >= setup.maxFrames)
            r.reason = "timeout";
        else if (!s.launched())
            r.reason = "the application did not start";
    }
    if (replay) {
        replay->level = setup.level;
        replay->seed = setup.seed;
        for (int i = 0; i < 3; ++i) replay->props[i] = setup.props[i];
        replay->clock = setup.clock;
        replay->levelHash = levelHash(setup.assets, setup.level);
        replay->endFrame = s.frames;
        // Everything but a win is stored as "lose", including a timeout or a stuck bot;
        // playReplay() uses the same two words.
        replay->result = r.won ? "win" : "lose";
        replay->score = r.score;
        replay->shots = r.shots;
        replay->inputs = std::move(inputs);
    }
    return r;
}

// Returns false with an error text when the level files are missing or changed, or when the
// outcome differs. In the last case r and dump are still filled, so the caller can look into the
// difference.
bool playReplay(const Replay& replay, const std::string& assets, const std::string& dataDir, RunResult& r,
                std::string& dump, std::string& error) {
    r = RunResult();
    dump.clear();
    const uint64_t h = levelHash(assets, replay.level);
    if (h == 0) {
        error = "level " + std::to_string(replay.level) + "'s files are missing in '" + assets + "'";
        return false;
    }
    if (h != replay.levelHash) {
        error =
            "level " + std::to_string(replay.level) +
            " has changed since the replay was made (its files' hash differs); the replay no longer applies";
        return false;
    }
    RunSetup setup;
    setup.assets = assets;
    setup.dataDir = dataDir;
    setup.level = replay.level;
    setup.seed = replay.seed;
    for (int i = 0; i < 3; ++i) setup.props[i] = replay.props[i];
    setup.clock = replay.clock;
    {
        // The session has a block of its own, so the application is torn down before the results
        // are compared.
        Session s(setup);
        // Matches the opening frame of playByBot(); without it the recorded frame numbers would be
        // off by one.
        if (s.launched()) s.frame();
        std::size_t next = 0;
        int shots = 0;
        while (s.frames < replay.endFrame || next < replay.inputs.size()) {
            // Touches go out before the frame runs, as they did when recorded: one stored with
            // frame 120 is sent after 120 frames and takes effect in the next.
            while (next < replay.inputs.size() && replay.inputs[next].frame <= s.frames) {
                const InputEvent& e = replay.inputs[next++];
                PanelLayer* p = panel();
                const int before = p && p->board ? p->board->shotCount : 0;
                s.touch(e.phase, e.x, e.y);
                // Fetched again because the touch itself may have changed the panel.
                p = panel();
                if (p && p->board && p->board->shotCount != before) ++shots;
            }
            // Touches recorded at endFrame itself have been sent by now, and no further frame may
            // run, or the final state would differ from the recorded one.
            if (s.frames >= replay.endFrame) break;
            s.frame();
        }
        PanelLayer* p = panel();
        r.started = p != nullptr;
        r.shots = shots;
        // The power-ups at the start are not tracked here, so -1 leaves powerUpsGiven at its
        // default.
        finish(p, s.frames, -1, r);
        // Written while the session is alive, because the application's destructor removes the
        // `app` section.
        dump = pond::writeDump();
    }
    const std::string result = r.won ? "win" : "lose";
    if (result != replay.result || r.score != replay.score || r.shots != replay.shots) {
        error = "the replay came out differently: " + result + " with " + std::to_string(r.score) +
                " points in " + std::to_string(r.shots) + " shots, the file says " + replay.result +
                " with " + std::to_string(replay.score) + " points in " + std::to_string(replay.shots) +
                " shots";
        return false;
    }
    return true;
}

}  // namespace Autoplay
