/*
 * Turns a level's mode and targets into its objective sentence and sets that sentence in a
 * ready-made label, which the caller adds and places.
 */
#include "screens/ObjectiveText.h"

#include <cstdio>

#include "pond/label.h"

namespace ObjectiveText {

std::string objectiveText(int gameMode, int scoreTarget, int heartsTarget) {
    // The longest result, with an 11-character number such as -2147483648, has 26 characters, so
    // 96 bytes leave no chance of a cut.
    char text[96];
    if (gameMode == 4)
        std::snprintf(text, sizeof text, "%s %d %s", "Reach ", scoreTarget, " points");
    else if (gameMode == 1)
        std::snprintf(text, sizeof text, "%s %d %s", "Collect ", heartsTarget, " Life");
    else
        return "Clear all the bubbles";
    return text;
}

pond::LabelTTF* createObjectiveLabel(int gameMode, int scoreTarget, int heartsTarget) {
    pond::LabelTTF* label = pond::LabelTTF::create(
        objectiveText(gameMode, scoreTarget, heartsTarget), "font/vag_rounded_pro.ttf", 34,
        pond::Size(328, 163), pond::TextHAlignment::Center, pond::TextVAlignment::Center);
    // White would vanish on the pale panels it is shown on.
    if (label) label->setColor(kTextColor);
    return label;
}

}  // namespace ObjectiveText
