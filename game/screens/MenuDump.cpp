#include "screens/MenuDump.h"

#include <string>

#include "pond/dump.h"
#include "screens/BUBBLELayerPlayBuy.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleSelectPropLayer.h"

namespace {

const char* flag(bool b) {
    return b ? "true" : "false";
}

// A label of digits as a JSON number; anything else (or no label) as null.
std::string digitsOrNull(const pond::Label* label) {
    if (!label || label->getString().empty() || label->getString().size() > 9) return "null";
    for (char c : label->getString())
        if (c < '0' || c > '9') return "null";
    return std::to_string(std::stoi(label->getString()));
}

}  // namespace

std::string menuDumpJson() {
    BUBBLELayerSelectMainMap* map = BUBBLELayerSelectMainMap::current();
    if (!map) return "null";
    std::string popups;
    auto note = [&popups](int tag) {
        if (!popups.empty()) popups += ", ";
        popups += std::to_string(tag);
    };
    for (int tag : {BUBBLELayerSelectMainMap::kPropTag, BUBBLELayerSelectMainMap::kSettingTag,
                    BUBBLELayerSelectMainMap::kShopTag}) {
        if (map->getChildByTag(tag)) note(tag);
    }
    if (pond::Node* shop = map->getChildByTag(BUBBLELayerSelectMainMap::kShopTag))
        if (shop->getChildByTag(BUBBLELayerPlayBuy::kEarnTag)) note(BUBBLELayerPlayBuy::kEarnTag);

    std::string prop = "null";
    if (map->getChildByTag(BUBBLELayerSelectMainMap::kPropTag)) {
        if (BubbleSelectPropLayer* panel = BubbleSelectPropLayer::current()) {
            prop = "{\"gold\": " + std::to_string(panel->workingGold()) + ", \"selected\": [" +
                   flag(panel->isSelected(1)) + ", " + flag(panel->isSelected(2)) + ", " +
                   flag(panel->isSelected(3)) + "]}";
        }
    }
    const pond::Label* lives = map->livesLabel();
    return "{\"level\": " + std::to_string(map->level()) +
           ", \"gameMode\": " + std::to_string(map->gameMode()) +
           ", \"livesText\": " + (lives ? pond::jsonString(lives->getString()) : std::string("null")) +
           ", \"goldShown\": " + digitsOrNull(map->goldLabel()) + ", \"busy\": " + flag(map->isBusy()) +
           ", \"popups\": [" + popups + "], \"propSelection\": " + prop + ", \"propNum\": [" +
           std::to_string(BubbleSelectPropLayer::propNum1) + ", " +
           std::to_string(BubbleSelectPropLayer::propNum2) + ", " +
           std::to_string(BubbleSelectPropLayer::propNum3) +
           "], \"life\": " + std::to_string(BUBBLELayerSelectMainMap::_life) +
           ", \"remainTime\": " + std::to_string(BUBBLELayerSelectMainMap::getTimeNumber()) + "}";
}

void registerMenuDumpSection() {
    pond::setDumpSection("menu", &menuDumpJson);
}

void removeMenuDumpSection() {
    pond::removeDumpSection("menu");
}
