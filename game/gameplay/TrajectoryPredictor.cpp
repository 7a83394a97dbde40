/*
 * Plays one shot forward on a field view by calling ShotRules, while a Recorder turns the reported
 * events into cells and points in a Prediction. The angle entry point reduces to the touch one,
 * which copies the start field and hands the copy to predictInto, where the frame loop runs. The
 * view given to predictInto is changed by the shot; the start view of the other two is not.
 */
#include "gameplay/TrajectoryPredictor.h"

#include "gameplay/AimRules.h"

namespace TrajectoryPredictor {

namespace {

using Gameplay::TakenBubble;

// Records what the shot does to the field; draws nothing, plays nothing.
class Recorder : public ShotRules::ShotEvents {
public:
    explicit Recorder(Prediction& p) : p_(p) {}

    // A null `taken` means the listed cell was already empty, so it adds neither a cell nor
    // points. Each bubble scores as a batch of one.
    void waterCleared(const RowCol&, const TakenBubble* taken) override {
        if (!taken) return;
        p_.cleared[p_.clearedCount++] = taken->cell;
        p_.points += MatchRules::batchPoints(1);
    }
    // May run several times for one shot, in flight after a clear and again at the landing, so it
    // appends and scores each batch separately.
    void fell(const TakenBubble* batch, int count) override {
        for (int i = 0; i < count; ++i) p_.fallen[p_.fallenCount++] = batch[i].cell;
        p_.points += MatchRules::batchPoints(count);
    }
    void matched(const TakenBubble* batch, int count) override { cleared(batch, count); }
    void rainbowCleared(const RowCol*, int, const TakenBubble* batch, int count) override {
        cleared(batch, count);
    }
    void bombCleared(const RowCol*, int, const TakenBubble* batch, int count) override {
        cleared(batch, count);
    }

private:
    void cleared(const TakenBubble* batch, int count) {
        for (int i = 0; i < count; ++i) p_.cleared[p_.clearedCount++] = batch[i].cell;
        p_.points += MatchRules::batchPoints(count);
    }
    Prediction& p_;
};

}  // namespace

void predictInto(Gameplay::FieldView& field, int kind, int status, const pond::Vec2& launcher,
                 const pond::Vec2& dir, ShotRules::Scratch& s, Prediction& out, int maxFrames) {
    // `out` may hold an earlier prediction. Zeroing the counts is enough: array entries beyond
    // them are stale and must not be read.
    out.outcome = Outcome::Unfinished;
    out.cell = RowCol();
    out.hit = ShotRules::Hit();
    out.reaction = ShotRules::Reaction::Match;
    out.frames = 0;
    out.clearedCount = 0;
    out.fallenCount = 0;
    out.points = 0;

    Recorder rec(out);
    ShotRules::Shot shot;
    shot.pos = launcher;
    shot.dir = dir;
    shot.kind = kind;
    shot.status = status;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        out.frames = frame;
        const ShotRules::FrameResult r = ShotRules::flyFrame(field, shot, s, &rec);
        if (r.outcome == ShotRules::FrameOutcome::Lost) {
            out.outcome = Outcome::Lost;
            return;
        }
        if (r.outcome != ShotRules::FrameOutcome::Landed) continue;
        out.hit = r.hit;
        // The pull-back is measured from r.p0, where the frame's sub-steps began, not from
        // shot.pos, which flyFrame has already moved.
        const ShotRules::LandResult land = ShotRules::land(field, shot, r.p0, r.hit, s, &rec);
        if (!land.snapped) {
            out.outcome = Outcome::SnapFailed;
            return;
        }
        out.outcome = Outcome::Landed;
        out.cell = land.cell;
        out.reaction = land.reaction;
        // land() stops before the fall, so this must follow it for the dropped bubbles to reach
        // rec.fell.
        ShotRules::fallCheck(field, s, &rec);
        return;
    }
}

void predictTouch(const Gameplay::FieldView& start, int kind, int status, const pond::Vec2& launcher,
                  const pond::Vec2& touch, Prediction& out) {
    // One view and scratch per thread, kept between calls; the assignment below overwrites what
    // the last prediction left.
    static thread_local Gameplay::FieldView field;
    static thread_local ShotRules::Scratch scratch;
    field = start;
    predictInto(field, kind, status, launcher, AimRules::shotDirection(launcher, touch), scratch, out);
}

void predictAngle(const Gameplay::FieldView& start, int kind, int status, const pond::Vec2& launcher,
                  float angle, Prediction& out) {
    predictTouch(start, kind, status, launcher, AimRules::touchPointForAngle(launcher, angle), out);
}

}  // namespace TrajectoryPredictor
