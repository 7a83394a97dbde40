// The `play` dump section: the controller's state for scripts and tests.
#include <string>

#include "gameplay/PanelLayer.h"
#include "gameplay/PropStock.h"
#include "pond/dump.h"

namespace {

// An empty slot is written as null, so the key or array place opened before the call still gets a
// value. A flying bubble has its direction as dx and dy where a loaded one has its status.
void bubble(pond::JsonWriter& w, const PaoPao* b, bool flying) {
    if (!b) {
        w.null();
        return;
    }
    // The cast lets the getters be called on a const pointer; nothing is set through it.
    auto* m = const_cast<PaoPao*>(b);
    w.beginObject().key("kind").number(m->getType());
    if (!flying) w.key("status").number(m->getStatus());
    w.key("x").preciseNumber(m->getPositionX()).key("y").preciseNumber(m->getPositionY());
    if (flying) {
        const pond::Vec2 n = m->getRealNormal();
        w.key("dx").preciseNumber(n.x).key("dy").preciseNumber(n.y);
    }
    w.endObject();
}

}  // namespace

// Each key must be followed by exactly one value or one closed object or array, so a new field has
// to be added as a pair.
std::string PanelLayer::dumpJson() const {
    pond::JsonWriter w;
    w.beginObject();
    w.key("level").number(level).key("gameMode").number(gameMode);
    w.key("objectiveTarget").number(objectiveTarget).key("heartsCollected").number(heartsCollected);
    w.key("attemptScore").number(attemptScore).key("goldEarned").number(goldEarned);
    w.key("livesEarned").number(livesEarned).key("gold").number(gold).key("shownGold").number(shownGold);
    w.key("lost").boolean(lost).key("won").boolean(won).key("danger").boolean(danger);
    w.key("critical").boolean(critical).key("lineShown").boolean(lineShown).key("swapping").boolean(swapping);
    w.key("rowDropDue").boolean(rowDropDue).key("magicLeft").number(magicLeft);
    w.key("milestoneFlags").beginArray();
    for (bool f : milestoneFlags) w.boolean(f);
    w.endArray();
    w.key("loseLineY").preciseNumber(loseLineY_);
    w.key("ready");
    bubble(w, readyBubble.get(), false);
    w.key("next");
    bubble(w, nextBubble.get(), false);
    w.key("flying").beginArray();
    // Empty slots are written too, so a place in this array is the same number as the slot in
    // flyingSlots.
    for (const BubbleRef& s : flyingSlots) bubble(w, s.get(), true);
    w.endArray();
    w.key("guide").beginObject();
    // Without a guide the dump says not visible with rotation 0, so the object keeps its shape.
    w.key("visible").boolean(guide && guide->isVisible());
    w.key("rotation").preciseNumber(guide ? guide->getRotation() : 0.0f);
    w.endObject();
    w.key("propStock").beginArray();
    w.number(PropStock::propNum1).number(PropStock::propNum2).number(PropStock::propNum3);
    w.endArray();
    w.key("result");
    // The result is null until GameWin or gotoGameOver sets it. After a loss, lost is therefore
    // true about 1.8 s before the result reads "lose".
    if (result.empty())
        w.null();
    else
        w.string(result);
    w.endObject();
    return w.text();
}
