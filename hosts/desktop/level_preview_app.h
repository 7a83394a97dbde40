// `bubble --preview-level N`: level N's board as it stands when play begins, on the
// play background, for level designers and tests. Reads only the level files and the
// pictures: the player's saved progress is neither read nor written.
#pragma once
#include "pond/application.h"
#include "pond/scene.h"

class PaoPaoLayer;

class LevelPreviewApp : public pond::Application {
public:
    explicit LevelPreviewApp(int level);
    ~LevelPreviewApp() override;

    void surfaceAttributes() override;
    // Fits the design area, builds the preview scene and runs it; false (with a log
    // line) when the level has no board (unsupported mode, no rows).
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

    // The preview scene: the play background, then the board with its moves finished.
    // Null when the level has no board. The resource catalogue must exist.
    static pond::Scene* createPreviewScene(int level);
    // Ends every intro or drop move at once, leaving each bubble on its cell.
    static void settle(PaoPaoLayer* board);

private:
    int level_;
};
