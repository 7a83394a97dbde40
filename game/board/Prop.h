// A power-up bubble (rainbow, bomb, black hole): the power-up picture with an animated
// glow over it. Launcher positions are computed when each operation runs, because a
// power-up is made without the position data a plain bubble captures. What a power-up
// does to the field is the play controller's business.
#pragma once
#include "board/PaoPao.h"

class Prop : public PaoPao {
public:
    Prop();
    ~Prop() override;

    // A power-up of kind 13, 14 or 15, autoreleased; nothing (and nothing left behind)
    // for any other kind.
    static Prop* creat(int type, int status);
    bool initCell(int type, int status);

    void flyToStart(const pond::Vec2& target) override;
    void flyToEnd() override;
    void reset() override;
    void changeSpeed() override;
    void jumpStart() override;
    void jumpEnd() override;
    void PostPaoPaoStart() override;
    void PostPaoPaoEnd() override;
    void BubbleDispel() override;  // the power-up's burst
    void PaoPaoMove(const pond::Vec2& p) override;
    void colorEqual() override;
    void shootPrps() override;

    pond::Sprite* getPropImage() const { return propImage.get(); }

private:
    pond::RefPtr<pond::Sprite> propImage;
};
