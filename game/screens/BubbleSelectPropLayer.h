// The prop selection's panel (tag 3020 of BubbleSelectProp): level, working gold, the
// level's objective and the three power-ups for sale. Purchases change only the working
// gold until Play pays them; Close gives back the life the map spent and undoes this
// screen's toggles.
#pragma once
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

class BubbleSelectPropLayer : public ScreenKit::PopupLayer {
public:
    static BubbleSelectPropLayer* createProp(int gameMode);
    bool initProp(int gameMode);
    void onEnter() override;  // pops in

    // A new sprite of prop N in its current state; restyles its mark, price tag and label.
    pond::Sprite* getProp1();
    pond::Sprite* getProp2();
    pond::Sprite* getProp3();

    // Button handlers; the props click here, Close and Play through their buttons.
    void processProp1(pond::Ref* sender);
    void processProp2(pond::Ref* sender);
    void processProp3(pond::Ref* sender);
    void goPlay(pond::Ref* sender);
    void goBack(pond::Ref* sender);
    void gotoGoldPlus(pond::Ref* sender);  // does nothing
    void removeSelectProp(pond::Node* node);

    // For the dump and tests.
    int workingGold() const { return gold_; }
    bool isSelected(int prop) const { return prop >= 1 && prop <= 3 && selected_[prop - 1]; }
    pond::Sprite* notice() const { return notice_; }
    // The newest panel alive, or null.
    static BubbleSelectPropLayer* current();

    // Props bought and not yet used (in memory only; the play controller uses them up).
    // The very counters of PropStock, which play and the lose screen use.
    static int& propNum1;  // rainbow, 400
    static int& propNum2;  // black hole, 600
    static int& propNum3;  // bomb, 500

    ~BubbleSelectPropLayer() override;

private:
    void addPopupMenu();
    pond::Sprite* getProp(int prop);
    void processProp(int prop, pond::Ref* sender);
    static int& propCount(int prop);

    pond::Vec2 origin_;
    pond::Size size_;
    pond::Vec2 center_;
    int gameMode_ = 0;
    int scoreTarget_ = 0;
    int heartsTarget_ = 0;
    bool selected_[3] = {false, false, false};
    int countsAtOpening_[3] = {0, 0, 0};
    int livesAtOpening_ = 0;
    int gold_ = 0;  // the working copy
    int goldAtOpening_ = 0;
    bool leaving_ = false;  // Play or Close was pressed: the buttons are done
    pond::Sprite* priceTags_[3] = {nullptr, nullptr, nullptr};  // children of the layer
    pond::Label* priceLabels_[3] = {nullptr, nullptr, nullptr};
    pond::Sprite* marks_[3] = {nullptr, nullptr, nullptr};
    pond::LabelAtlas* goldCount_ = nullptr;
    pond::Sprite* notice_ = nullptr;
    pond::Menu* menu_ = nullptr;
};
