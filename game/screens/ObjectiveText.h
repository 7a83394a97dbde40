// The sentence that states a level's objective, shared by the prop selection panel and
// the objective popup at the start of play, and the label both show it in.
#pragma once
#include <string>

#include "pond/types.h"

namespace pond {
class LabelTTF;
}

namespace ObjectiveText {

// Mode 4: "Reach " score " points"; mode 1: "Collect " hearts " Life"; any other mode:
// "Clear all the bubbles". The words keep their own spaces and are joined by one more,
// so two spaces stand on each side of the number. Only the target of the mode is used.
std::string objectiveText(int gameMode, int scoreTarget, int heartsTarget);

// The label's colour: a dark blue that reads on the light popup and panel pictures.
constexpr pond::Color3B kTextColor{30, 70, 140};

// objectiveText in "font/vag_rounded_pro.ttf" at 34 px, in a 328 x 163 box, centred
// both ways, in kTextColor. Null (logged by the engine) when the font cannot be opened.
pond::LabelTTF* createObjectiveLabel(int gameMode, int scoreTarget, int heartsTarget);

}  // namespace ObjectiveText
