// The autoplayer's plain parts: the shot choice on small hand-drawn fields (the winning
// landing found, the swap taken when only the next bubble wins, the look-ahead's field
// left alone, the casual aim error bounded and seeded), and the replay file's format
// (exact round trip, and refusal of anything altered or ill-formed).
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Replay.h"
#include "autoplay/ShotChooser.h"
#include "gameplay/AimRules.h"
#include "gameplay/TrajectoryPredictor.h"
#include "support/field_text.h"

namespace {

using Autoplay::Choice;
using Autoplay::Situation;
using Autoplay::Skill;
using test_support::fieldFromText;

// Both the situation handed to the chooser and the shot replayed by clearsField start here. If the
// two points differed, an angle that wins for the chooser could miss in the replay.
const pond::Vec2 kLauncher(250, 103);  // the launcher on the 480 x 800 design frame

// The situation keeps a pointer to the field, not a copy, so the field must outlive it; each test
// holds the field in a local declared first. A negative next kind stands for no next bubble and
// turns the swap off.
Situation situation(const Gameplay::FieldView& f, int ready, int next) {
    Situation s;
    s.field = &f;
    s.launcher = kLauncher;
    s.readyKind = ready;
    s.nextKind = next;
    s.canSwap = next >= 0;
    s.loseLineY = 200;
    return s;
}

// Plays the choice on a copy of the field: true when it empties the field.
bool clearsField(const Gameplay::FieldView& f, const Situation& s, const Choice& c) {
    TrajectoryPredictor::Prediction p;
    // The prediction changes the field it is given, which is how activeCount can be read
    // afterwards, so the shot is played on a copy and the caller's field stays as it was.
    Gameplay::FieldView after = f;
    ShotRules::Scratch scratch;
    // A swapped choice fires the next bubble. Using the ready kind regardless would fail the last
    // case of the table, where the ready blue bubble cannot clear two reds.
    const int kind = c.swap ? s.nextKind : s.readyKind;
    // The chosen angle is turned into a touch point and then back into a direction, so the replay
    // goes through the touch-to-aim rules instead of using the angle directly.
    TrajectoryPredictor::predictInto(
        after, kind, 4, kLauncher,
        AimRules::shotDirection(kLauncher, AimRules::touchPointForAngle(kLauncher, c.angle)), scratch, p);
    return p.outcome == TrajectoryPredictor::Outcome::Landed && after.activeCount == 0;
}

// Each field can be emptied by one right shot, so the choice is judged by its effect and not by a
// fixed angle. In the third case the green cluster must go together with the blue pair, since one
// bubble left over makes clearsField false.
TEST(ShotChooser, FindsTheWinningLandingAndTheSwap) {
    const struct {
        const char* name;
        std::initializer_list<const char*> rows;
        int ready, next;
        bool swap;
    } cases[] = {
        {"pair in the left corner", {"rr........"}, red, red, false},
        {"pair in the right corner", {"........bb"}, blue, blue, false},
        {"a pair holding a hanging cluster", {".......bb.", ".......gg.", ".......g.."}, blue, green, false},
        {"only the next bubble matches", {"....rr...."}, blue, red, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Gameplay::FieldView f = fieldFromText(c.rows);
        const Situation s = situation(f, c.ready, c.next);
        // A new generator with a fixed seed per case keeps a result independent of the cases
        // before it.
        Autoplay::Rng rng(1);
        const Choice strong = Autoplay::chooseShot(s, Skill::Strong, rng);
        ASSERT_TRUE(strong.valid);
        EXPECT_EQ(strong.swap, c.swap);
        EXPECT_GE(strong.angle, Autoplay::kMinAngle);
        EXPECT_LE(strong.angle, Autoplay::kMaxAngle);
        EXPECT_TRUE(clearsField(f, s, strong)) << strong.angle;
        EXPECT_GT(strong.predictions, 250);  // the 0.5 degree sweep
        // The field the choice looked at is untouched.
        EXPECT_EQ(f.activeCount, fieldFromText(c.rows).activeCount);
    }
}

// Two generators with the same seed are stepped side by side and must give equal angles on all 20
// rounds, which also shows that each call consumes the same number of draws. The Strong choice
// supplies the prediction count to compare with.
TEST(ShotChooser, CasualAimIsOffByABoundedSeededError) {
    const Gameplay::FieldView f = fieldFromText({"....rr...."});
    const Situation s = situation(f, red, red);
    Autoplay::Rng a(42), b(42), errors(7), strongRng(1);
    const Choice best = Autoplay::chooseShot(s, Skill::Strong, strongRng);
    bool anyOff = false;
    for (int i = 0; i < 20; ++i) {
        const Choice x = Autoplay::chooseShot(s, Skill::Casual, a);
        const Choice y = Autoplay::chooseShot(s, Skill::Casual, b);
        EXPECT_EQ(x.angle, y.angle);                 // the same seed, the same player
        EXPECT_LT(x.predictions, best.predictions);  // no look-ahead, a coarser sweep
        // The limits hold for the angle after the aim error as well, so an error near the end of
        // the range may not push the shot outside it.
        EXPECT_GE(x.angle, Autoplay::kMinAngle);
        EXPECT_LE(x.angle, Autoplay::kMaxAngle);
        // The error is sampled directly, from its own generator, because a chosen angle does not
        // reveal how much of it is error. Drawing from a or b here would break their lockstep.
        const float e = Autoplay::casualAimError(errors);
        EXPECT_LE(e, 5.0f);
        EXPECT_GE(e, -5.0f);
        anyOff = anyOff || e != 0.0f;
    }
    // An error function that returned zero each time would pass both bounds above; this catches
    // it.
    EXPECT_TRUE(anyOff);
}

// The refusal table edits this sample by searching for its text, such as "end 4321" or "win
// 12345", so a value changed here must be changed there too. Two inputs share frame 231, which
// shows that equal frames are in order.
Autoplay::Replay sampleReplay() {
    Autoplay::Replay r;
    r.level = 37;
    r.seed = 2147483647;
    r.props[0] = 1;
    r.props[2] = 99;
    r.clock = 1700000000;
    r.levelHash = 0x0123456789abcdefull;
    r.endFrame = 4321;
    r.result = "win";
    r.score = 12345;
    r.shots = 2;
    // 0.1f and one third have no exact decimal form, so they come back equal only if enough digits
    // are written; 0.1f appears in the text as 0.100000001.
    r.inputs = {
        {231, 'd', 0.1f, 1.0f / 3.0f}, {231, 'm', 210.125092f, 194.706009f}, {232, 'u', -7.5f, 1e-7f}};
    return r;
}

TEST(ReplayFile, RoundTripsExactly) {
    const Autoplay::Replay r = sampleReplay();
    const std::string text = Autoplay::formatReplay(r);
    Autoplay::Replay back;
    std::string error;
    ASSERT_TRUE(Autoplay::parseReplay(text, back, error)) << error;
    EXPECT_EQ(back.level, r.level);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.props[0], 1);
    EXPECT_EQ(back.props[1], 0);
    EXPECT_EQ(back.props[2], 99);
    EXPECT_EQ(back.clock, r.clock);
    EXPECT_EQ(back.levelHash, r.levelHash);
    EXPECT_EQ(back.endFrame, r.endFrame);
    EXPECT_EQ(back.result, "win");
    EXPECT_EQ(back.score, r.score);
    EXPECT_EQ(back.shots, r.shots);
    // This one stops the test on failure, because the loop indexes both lists by the original's
    // size.
    ASSERT_EQ(back.inputs.size(), r.inputs.size());
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
        EXPECT_EQ(back.inputs[i].frame, r.inputs[i].frame);
        EXPECT_EQ(back.inputs[i].phase, r.inputs[i].phase);
        EXPECT_EQ(back.inputs[i].x, r.inputs[i].x);  // bit for bit
        EXPECT_EQ(back.inputs[i].y, r.inputs[i].y);
    }
    // Formatting the parsed replay again also covers whatever is written to the text but not
    // compared above.
    EXPECT_EQ(Autoplay::formatReplay(back), text);
}

// Rewrites one line of a replay and signs it again, so only the contents are judged.
std::string resigned(const std::string& text, const std::string& from, const std::string& to) {
    // The old checksum line is cut off and the newline before it stays, so the new sum covers the
    // body up to and including that newline.
    std::string body = text.substr(0, text.rfind("checksum "));
    const std::size_t at = body.find(from);
    // The text to replace must occur in the replay. When it does not, the failure names it, and
    // the replace below throws because npos lies past the end.
    EXPECT_NE(at, std::string::npos) << from;
    body.replace(at, from.size(), to);
    // The line needs 27 bytes: 9 for the word and its space, 16 hex digits, the newline and the
    // terminating NUL.
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016llx\n",
                  static_cast<unsigned long long>(Autoplay::fnv1a(body.data(), body.size())));
    return body + sum;
}

TEST(ReplayFile, RefusesAlteredOrIllFormedFiles) {
    const std::string good = Autoplay::formatReplay(sampleReplay());
    std::string flipped = good;
    // The checksum is left alone here, unlike in the resigned cases, so the mismatch itself has to
    // be noticed.
    flipped[good.find("12345")] = '2';
    // Resigned cases get past the checksum and reach the check they are named for. For the shots,
    // 4294967298 is 2^32 + 2, which would wrap to 2, the sample's true count, and go unnoticed.
    // The sample's 99 props are accepted while 100 are refused, which fixes the upper limit.
    const struct {
        const char* name;
        // A std::string can carry the NUL of the phase case, whose replacement is built with an
        // explicit length of 6 so that it does not end at the NUL.
        std::string text;
        const char* message;
    } cases[] = {
        {"one digit changed", flipped, "damaged"},
        {"a line dropped", good.substr(0, good.find("input")) + good.substr(good.find("input 231 m")),
         "damaged"},
        {"no checksum", good.substr(0, good.rfind("checksum")), "cut short"},
        {"not a replay", "hello\n", "not a replay"},
        {"unknown phase", resigned(good, "231 m ", "231 x "), "not understood"},
        {"a NUL for the phase", resigned(good, "231 m ", std::string("231 \0 ", 6)), "not understood"},
        {"frames out of order", resigned(good, "232 u", "200 u"), "out of frame order"},
        {"input after the end", resigned(good, "end 4321", "end 100"), "after its end"},
        {"props out of range", resigned(good, "props 1 0 99", "props 1 0 100"), "not understood"},
        {"no level", resigned(good, "level 37\n", ""), "no 'level'"},
        {"bad number", resigned(good, "0.100000001", "0.1x"), "bad touch point"},
        {"unknown result", resigned(good, "result win", "result draw"), "not understood"},
        // Numbers past an int would wrap into the score or shots compared at the end.
        {"score past an int", resigned(good, "win 12345", "win 2147483648"), "not understood"},
        {"shots past an int", resigned(good, "12345 2\n", "12345 4294967298\n"), "not understood"},
        {"input before the first frame", resigned(good, "input 231 d", "input -1 d"), "not understood"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Autoplay::Replay r;
        std::string error;
        EXPECT_FALSE(Autoplay::parseReplay(c.text, r, error));
        // The message has to match as well, or a case could pass by being refused for an unrelated
        // reason.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
