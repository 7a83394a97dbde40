// The play screen's widgets and popups that the controller creates and calls: the bear,
// the HUD, the objective popup, the pause button and popup, the result screens. The
// controller reaches them only through these calls, so each has one call site.
#pragma once
#include "pond/node.h"

namespace PlayUi {

// The bear (PlayRole::createCell(1)) and its moves.
pond::Node* createRole();
void roleSwivel(pond::Node* role, int angle);
void roleDumpDrop(pond::Node* role);
void roleBlink(pond::Node* role);
void roleTurned(pond::Node* role);
void roleGameOver(pond::Node* role);
// The bear's content height (the lose line depends on it).
float roleHeight(pond::Node* role);

// HUD: BUBBLEGameWorldObject, BUBBLEGameWorldGold, BUBBLEGameWorldLevel.
pond::Node* createObjectHud(int mode, int target);
void setObjectProgress(pond::Node* hud, int value);
pond::Node* createGoldHud(int gold);
void setGold(pond::Node* hud, int gold);
pond::Node* createLevelHud(int level);

// BubbleObjectivePopup::createPopup(mode).
pond::Node* createObjectivePopup(int mode);
// The pause button layer BubbleLayerPlayMenu (tag 1055 on the controller).
pond::Node* createPauseButton();
// The pause popup BubbleLayerPlayPopup (creating it pauses the director).
pond::Node* createPausePopup();
// gameWin::createGameWin with three or four arguments (nextMode < 0: three).
pond::Node* createGameWin(int gold, int score, int lives, int nextMode);
// gameOver::createGameOver(mode).
pond::Node* createGameOver(int mode);

}  // namespace PlayUi
