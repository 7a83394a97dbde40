/*
 * Writes the state of the level map and its popups as one JSON object, for a dump section that can
 * be registered and removed. Everything is read from the live map, the current prop panel and
 * static counters, and nothing is changed. Values that do not exist at the moment are written as
 * null, so the keys stay the same while a map exists.
 */
#include "screens/MenuDump.h"

#include <string>

#include "pond/dump.h"
#include "screens/BUBBLELayerPlayBuy.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleSelectPropLayer.h"

namespace {

// A label of digits as a number; anything else (or no label) as null.
void digitsOrNull(pond::JsonWriter& w, const pond::Label* label) {
    const std::string text = label ? label->getString() : std::string();
    // At most nine digits, as 999999999 still fits a 32-bit int and std::stoi cannot overflow.
    // "250" becomes 250; an empty text or "+3" becomes null.
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits)
        w.number(std::stoi(text));
    else
        w.null();
}

}  // namespace

// Without a map the whole section is a single null.
void writeMenuDump(pond::JsonWriter& w) {
    BUBBLELayerSelectMainMap* map = BUBBLELayerSelectMainMap::current();
    if (!map) {
        w.null();
        return;
    }
    w.beginObject();
    w.key("level").number(map->level());
    w.key("gameMode").number(map->gameMode());
    w.key("livesText");
    if (const pond::Label* lives = map->livesLabel())
        w.string(lives->getString());
    else
        w.null();
    w.key("goldShown");
    digitsOrNull(w, map->goldLabel());
    w.key("busy").boolean(map->isBusy());

    w.key("popups").beginArray();
    // Lists the tags of the open popups in this fixed order, not in the order they were opened.
    for (int tag : {BUBBLELayerSelectMainMap::kPropTag, BUBBLELayerSelectMainMap::kSettingTag,
                    BUBBLELayerSelectMainMap::kShopTag}) {
        if (map->getChildByTag(tag)) w.number(tag);
    }
    // This popup is a child of the shop, not of the map, so it needs its own lookup.
    if (pond::Node* shop = map->getChildByTag(BUBBLELayerSelectMainMap::kShopTag))
        if (shop->getChildByTag(BUBBLELayerPlayBuy::kEarnTag)) w.number(BUBBLELayerPlayBuy::kEarnTag);
    w.endArray();

    w.key("propSelection");
    BubbleSelectPropLayer* panel = BubbleSelectPropLayer::current();
    // Both tests are needed: a panel can stay alive for a while after its removal from the map,
    // and its selection must not be reported then.
    if (panel && map->getChildByTag(BUBBLELayerSelectMainMap::kPropTag)) {
        w.beginObject();
        w.key("gold").number(panel->workingGold());
        w.key("selected").beginArray();
        for (int prop = 1; prop <= 3; ++prop) w.boolean(panel->isSelected(prop));
        w.endArray();
        w.endObject();
    } else {
        w.null();
    }
    w.key("propNum").beginArray();
    w.number(BubbleSelectPropLayer::propNum1)
        .number(BubbleSelectPropLayer::propNum2)
        .number(BubbleSelectPropLayer::propNum3);
    w.endArray();
    w.key("life").number(BUBBLELayerSelectMainMap::_life);
    w.key("remainTime").number(BUBBLELayerSelectMainMap::getTimeNumber());
    w.endObject();
}

void registerMenuDumpSection() {
    pond::setDumpSection("menu", pond::DumpWriterFn(&writeMenuDump));
}

void removeMenuDumpSection() {
    pond::removeDumpSection("menu");
}
