/*
 * Runs one session from start to exit: the script is checked, the platform and application are set
 * up, the script's commands are executed in order, and a window then keeps running until it is
 * closed or the director ends. Scripted frames and the free run of a window both go through
 * frame(), which steps the director and then the virtual clock. Script touches go straight to the
 * input dispatcher in design points, while touches from the window go through the view in frame
 * coordinates. Tear-down drops the application first, while the director and the video backend it
 * ran on still exist.
 */
#include "host.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "default_app.h"
#include "event_loop.h"
#include "gameplay/AimRules.h"
#include "level_preview_app.h"
#include "pond/audio.h"
#include "pond/director.h"
#include "pond/dump.h"
#include "pond/files.h"
#include "pond/input.h"
#include "pond/log.h"
#include "pond/platform.h"
#include "pond/random.h"
#include "pond/store.h"
#include "pond/view.h"
#include "services_commands.h"

#ifndef BUBBLE_DEFAULT_ASSETS
#define BUBBLE_DEFAULT_ASSETS "assets"
#endif

namespace host {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// stat follows symbolic links, so a link to a directory counts; a path that is missing or cannot
// be examined gives false.
bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    if (path == "-") {
        // The result is not looked at here: with SIGPIPE ignored in main, a dump whose reader has
        // gone leaves the run going.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first.
    // fclose stands on the left of && so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) error = "cannot write '" + path + "': " + std::strerror(errno);
    return ok;
}

}  // namespace

Host::Host(const Options& options) : options_(options) {}

// run() has already torn down by the time a normal run gets here, so tearDown() must bear being
// called twice.
Host::~Host() {
    tearDown();
}

// On false, status holds the exit code: 2 for a bad --assets, 1 for anything that could not start.
// Nothing is undone here; run() calls tearDown(), which copes with a set-up that stopped half way.
bool Host::setUp(int& status) {
    // Platform first: everything the application may ask for during launch.
    std::string assets = options_.assetsGiven ? options_.assets : std::string(BUBBLE_DEFAULT_ASSETS);
    // A missing directory ends the run only when the user named it; with the default one the game
    // still starts after a warning.
    if (!isDirectory(assets)) {
        if (options_.assetsGiven) {
            std::fprintf(stderr, "bubble: the asset directory '%s' does not exist\n", assets.c_str());
            status = 2;
            return false;
        }
        std::fprintf(stderr,
                     "bubble: the default asset directory '%s' does not exist; images and sounds will be "
                     "missing (use --assets DIR)\n",
                     assets.c_str());
    }
    pond::FileUtils& files = pond::FileUtils::shared();
    files.setSearchPaths({assets});
    if (!options_.data.empty()) files.setWritablePath(options_.data);
    files.getWritablePath();  // made (or reported) now, not in the middle of play
    if (!options_.lang.empty()) pond::setDeviceLanguage(options_.lang);
    // Two generators are in use, srand48's and the engine's own, and a repeatable run needs both
    // seeded before the application is created.
    if (options_.seedGiven) {
        srand48(options_.seed);
        pond::seedRandom(uint64_t(options_.seed));
    }
    installDesktopHostCalls();
    // Offscreen and headless runs get a virtual clock in any case, starting at --clock or at the
    // present time. A window keeps the real clock unless --clock is given.
    if (!windowed())
        pond::useVirtualClock(options_.clockGiven ? options_.clock : int64_t(std::time(nullptr)));
    else if (options_.clockGiven)
        pond::useVirtualClock(options_.clock);

    // The order decides when several are set: parseOptions lets --demo and --preview-level through
    // together, and the demo then wins. It refuses --play-level beside either of them.
    if (options_.demo)
        app_ = createDemoApplication();
    else if (options_.previewLevel > 0)
        app_ = std::make_unique<LevelPreviewApp>(options_.previewLevel);
    else if (options_.playLevel > 0)
        app_ = createPlayApplication(options_.playLevel, options_.props);
    else
        app_ = createDefaultApplication();
    if (!app_) {
        std::fprintf(stderr, "bubble: no application to run\n");
        status = 1;
        return false;
    }
    // The application states its surface attributes before any backend is created below, and the
    // frame size is set before launch() reads it from the view.
    app_->surfaceAttributes();
    pond::Size frameSize(float(options_.width), float(options_.height));
    pond::View::setPlatformFrameSize(frameSize);

    switch (options_.mode) {
        case Mode::Window:
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                std::fprintf(stderr, "bubble: cannot open a window (%s); try --offscreen or --headless\n",
                             SDL_GetError());
                status = 1;
                return false;
            }
            // Set only after SDL has started, so that tearDown() pairs each successful init with
            // exactly one quit.
            videoInit_ = true;
            video_ = pond::createWindowBackend(frameSize, "Bubble");
            if (!video_) {
                std::fprintf(stderr, "bubble: cannot open a window; try --offscreen or --headless\n");
                status = 1;
                return false;
            }
            // Only window mode creates events_, so a null events_ is what makes frame() skip event
            // handling and pacing.
            events_ = std::make_unique<WindowEvents>(*this);
            pond::AudioEngine::shared().setBackend(pond::createDefaultAudioBackend());
            break;
        case Mode::Offscreen:
            video_ = pond::createOffscreenBackend(frameSize);
            if (!video_) {
                std::fprintf(stderr, "bubble: cannot make an offscreen surface of %dx%d\n", options_.width,
                             options_.height);
                status = 1;
                return false;
            }
            // Automation runs are silent and reproducible: sounds are recorded only.
            pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
            break;
        case Mode::Headless:
            video_ = pond::createNullBackend();
            pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
            break;
    }

    // Launch comes last because the application may use the video and audio backends, the search
    // paths and the clock from here on.
    if (!app_->launch()) {
        std::fprintf(stderr, "bubble: the application did not start\n");
        status = 1;
        return false;
    }
    return true;
}

void Host::tearDown() {
    // Application first (it deletes the game's singletons), then what it ran on.
    app_.reset();
    events_.reset();
    video_.reset();
    pond::Director::destroyInstance();
    pond::AudioEngine::shared().end();
    pond::UserDefault::shared().close();
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInit_ = false;
    }
}

// Runs one step: events, director, present, clock. Offscreen and headless frames take a fixed 1/60
// s and never sleep, so 60 of them make one game second however long they take. In a window dt is
// the measured time, at most 0.1 s.
bool Host::frame() {
    pond::Director* director = pond::Director::getInstance();
    double dt = kFrame;
    if (events_) {
        // Once the window is closed the director is not stepped again.
        if (!events_->pump()) {
            closed_ = true;
            return false;
        }
        dt = events_->waitForFrame();
    }
    director->mainLoop(float(dt));
    drawn_ = true;
    if (events_ && video_) video_->present();
    if (windowed())
        pond::advanceVirtualClock(dt);  // measured; only virtual with --clock T
    else
        pond::advanceVirtualClockFrames(1);
    return !director->hasEnded();
}

// Stops early when a frame reports the end, so the rest of the script is dropped too. A count of 0
// runs nothing and goes on.
Host::Step Host::runFrames(long n) {
    for (long i = 0; i < n; ++i)
        if (!frame()) return Step::Stop;
    return Step::Go;
}

void Host::touch(int phase, int id, float frameX, float frameY) {
    pond::View* view = pond::Director::getInstance()->getView();
    if (view) view->handleTouch(pond::TouchPhase(phase), id, frameX, frameY);
}

// Without a view the key goes straight to the dispatcher, as the script's back command does.
void Host::backKey() {
    pond::View* view = pond::Director::getInstance()->getView();
    if (view)
        view->handleBackKey();
    else
        pond::Director::getInstance()->getInputDispatcher()->keyReleased(pond::KeyCode::Back);
}

void Host::setBackground(bool background) {
    // The application hears only changes, as on a phone.
    if (background == background_ || !app_) return;
    background_ = background;
    if (background)
        app_->enterBackground();
    else
        app_->enterForeground();
}

// Carries out one script command. Go continues with the next one, Stop ends the run with status 0,
// and Fail ends it with status 2 and needs error filled in.
Host::Step Host::execute(const Command& c, std::string& error) {
    pond::InputDispatcher* input = pond::Director::getInstance()->getInputDispatcher();
    switch (c.kind) {
        case Command::Kind::Frames:
        case Command::Kind::Seconds:
            // Seconds arrive already turned into a frame count, so both kinds share this path.
            return runFrames(c.frames);
        case Command::Kind::TouchDown:
            input->touchBegan(c.id, pond::Vec2(c.x, c.y));
            return Step::Go;
        case Command::Kind::TouchMove:
            input->touchMoved(c.id, pond::Vec2(c.x, c.y));
            return Step::Go;
        case Command::Kind::TouchUp:
            input->touchEnded(c.id, pond::Vec2(c.x, c.y));
            return Step::Go;
        case Command::Kind::Tap:
            // Both halves are sent before any frame runs, so the game sees the press and the
            // release within the same step.
            input->touchBegan(0, pond::Vec2(c.x, c.y));
            input->touchEnded(0, pond::Vec2(c.x, c.y));
            return Step::Go;
        case Command::Kind::Aim:
        case Command::Kind::Shoot: {
            // The play screen's launcher and the point the aim rules give for angle A.
            pond::Director* director = pond::Director::getInstance();
            const pond::Vec2 launcher =
                AimRules::launcherPoint(director->getVisibleOrigin(), director->getVisibleSize());
            const pond::Vec2 p = AimRules::touchPointForAngle(launcher, c.angle);
            // Aim leaves finger 0 down, so later commands can move or lift it; shoot lifts it at
            // the same point, which is the release.
            input->touchBegan(0, p);
            input->touchMoved(0, p);
            if (c.kind == Command::Kind::Shoot) input->touchEnded(0, p);
            return Step::Go;
        }
        case Command::Kind::Back:
            input->keyReleased(pond::KeyCode::Back);
            return Step::Go;
        case Command::Kind::Background:
            setBackground(true);
            return Step::Go;
        case Command::Kind::Foreground:
            setBackground(false);
            return Step::Go;
        case Command::Kind::Clock:
            // A window without --clock runs on real time, which cannot be moved. The jump itself
            // runs no frame; the game sees the new time when it next asks.
            if (!pond::isVirtualClock()) {
                error = "clock +S needs the virtual clock (offscreen, headless or --clock T)";
                return Step::Fail;
            }
            pond::advanceVirtualClock(c.seconds);
            return Step::Go;
        case Command::Kind::Screenshot:
            if (options_.mode == Mode::Headless) {
                error = "screenshot needs a drawing mode (--offscreen or a window), not --headless";
                return Step::Fail;
            }
            // A script may take a screenshot before its first frames command. Later ones save what
            // the last frame drew, without drawing again.
            if (!drawn_) video_->drawScene();  // nothing drawn yet: draw the first state
            if (!video_->saveScreenshot(c.path)) {
                error = "cannot save the screenshot '" + c.path + "'";
                return Step::Fail;
            }
            return Step::Go;
        case Command::Kind::Dump:
            if (!writeText(c.path, pond::writeDump(), error)) return Step::Fail;
            return Step::Go;
        case Command::Kind::HostCallback:
        case Command::Kind::Ads:
        case Command::Kind::Hook:
            return runServicesCommand(c, error) ? Step::Go : Step::Fail;
        case Command::Kind::Quit:
            return Step::Stop;
    }
    return Step::Go;
}

int Host::run() {
    // Check the whole script file before anything starts.
    Script script;
    bool haveScript = !options_.script.empty();
    std::string error;
    // A script that fails here returns 2 before a window is opened or the application is created.
    if (haveScript && !script.open(options_.script, !windowed(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int status = 0;
    if (!setUp(status)) {
        tearDown();
        return status;
    }

    status = 0;
    bool stopped = false;
    if (haveScript) {
        Command c;
        for (;;) {
            // A command can still be refused while the script is being read, and this ends the run
            // with status 2 like a command that fails.
            Script::Next n = script.next(c, error);
            if (n == Script::Next::End) break;
            if (n == Script::Next::Error) {
                std::fprintf(stderr, "%s\n", error.c_str());
                status = 2;
                stopped = true;
                break;
            }
            Step s = execute(c, error);
            if (s == Step::Fail) {
                std::fprintf(stderr, "script:%d: %s\n", c.line, error.c_str());
                status = 2;
            }
            // Both quit and a failure set stopped, so a window does not stay open after either. A
            // script that simply runs out leaves it false, and the window plays on.
            if (s != Step::Go) {
                stopped = true;
                break;
            }
        }
    }
    // A window stays until it is closed or the director ends; automation ends here.
    if (!stopped && windowed() && !closed_)
        while (frame()) {
        }
    // Torn down before returning, so the application and the save store are closed by the time the
    // exit status is known.
    tearDown();
    return status;
}

}  // namespace host
