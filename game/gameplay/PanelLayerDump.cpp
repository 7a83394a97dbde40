// The `play` dump section: the controller's state for scripts and tests.
#include <cstdio>
#include <string>

#include "gameplay/PanelLayer.h"
#include "gameplay/PropStock.h"

namespace {

void add(std::string& out, const char* name, double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "\"%s\":%.9g,", name, v);
    out += buf;
}

void addBool(std::string& out, const char* name, bool v) {
    out += '"';
    out += name;
    out += v ? "\":true," : "\":false,";
}

std::string bubbleJson(const PaoPao* b, bool withDirection) {
    if (!b) return "null";
    auto* m = const_cast<PaoPao*>(b);
    char buf[256];
    if (withDirection) {
        const pond::Vec2 n = m->getRealNormal();
        std::snprintf(buf, sizeof buf, "{\"kind\":%d,\"x\":%.9g,\"y\":%.9g,\"dx\":%.9g,\"dy\":%.9g}",
                      m->getType(), double(m->getPositionX()), double(m->getPositionY()), double(n.x),
                      double(n.y));
    } else {
        std::snprintf(buf, sizeof buf, "{\"kind\":%d,\"status\":%d,\"x\":%.9g,\"y\":%.9g}", m->getType(),
                      m->getStatus(), double(m->getPositionX()), double(m->getPositionY()));
    }
    return buf;
}

}  // namespace

std::string PanelLayer::dumpJson() const {
    std::string out = "{";
    add(out, "level", level);
    add(out, "gameMode", gameMode);
    add(out, "objectiveTarget", objectiveTarget);
    add(out, "heartsCollected", heartsCollected);
    add(out, "attemptScore", attemptScore);
    add(out, "goldEarned", goldEarned);
    add(out, "livesEarned", livesEarned);
    add(out, "gold", gold);
    add(out, "shownGold", shownGold);
    addBool(out, "lost", lost);
    addBool(out, "won", won);
    addBool(out, "danger", danger);
    addBool(out, "critical", critical);
    addBool(out, "lineShown", lineShown);
    addBool(out, "swapping", swapping);
    addBool(out, "rowDropDue", rowDropDue);
    add(out, "magicLeft", magicLeft);
    out += "\"milestoneFlags\":[";
    for (std::size_t i = 0; i < 5; ++i) {
        if (i) out += ',';
        out += milestoneFlags[i] ? "true" : "false";
    }
    out += "],";
    add(out, "loseLineY", double(loseLineY_));
    out += "\"ready\":" + bubbleJson(readyBubble.get(), false) + ",";
    out += "\"next\":" + bubbleJson(nextBubble.get(), false) + ",";
    out += "\"flying\":[";
    for (std::size_t i = 0; i < flyingSlots.size(); ++i) {
        if (i) out += ',';
        out += bubbleJson(flyingSlots[i].get(), true);
    }
    out += "],";
    char buf[160];
    std::snprintf(buf, sizeof buf, "\"guide\":{\"visible\":%s,\"rotation\":%.9g},",
                  guide && guide->isVisible() ? "true" : "false", guide ? double(guide->getRotation()) : 0.0);
    out += buf;
    std::snprintf(buf, sizeof buf, "\"propStock\":[%d,%d,%d],", PropStock::propNum1, PropStock::propNum2,
                  PropStock::propNum3);
    out += buf;
    out += "\"result\":";
    out += result.empty() ? "null" : "\"" + result + "\"";
    out += "}";
    return out;
}
