// Fills a FieldView from the live board: kinds, statuses and bubbles of the cells, the
// list of bubbles in play in its order, the colour counts, the ceiling row's positions
// and the board state. No allocation; cheap enough to run before every shot's frame.
#pragma once
#include "gameplay/FieldView.h"

class PaoPaoLayer;

namespace Gameplay {

void fillFieldView(const PaoPaoLayer& board, FieldView& v);

}  // namespace Gameplay
