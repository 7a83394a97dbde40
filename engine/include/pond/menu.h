// Menus of image buttons.
//
// A Menu is a full-screen layer-like node: its bottom-left corner sits at its position,
// which is (0, 0) after create(); items are placed by their own position in the menu's
// space (so with the menu at (0, 0), in the parent's space). A menu takes a touch only
// when the touch begins on a visible, enabled item of a visible, enabled menu; then:
//  - the item under the finger shows its selected image while the finger is down
//    (moving onto another item selects that one; moving off every item selects none);
//  - lifting the finger over the selected item runs that item's callback once;
//  - a cancelled touch, a finger lifted elsewhere, or one lifted after the menu was
//    hidden runs nothing.
// One finger at a time per menu; other fingers fall through to what lies behind.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pond/scene.h"
#include "pond/sprite.h"

namespace pond {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem();
    void setCallback(const Callback& callback);  // replaces the callback (null: none)
    // Runs the callback with the item as sender, when enabled.
    virtual void activate();
    virtual void selected();    // the finger is down on the item
    virtual void unselected();  // the finger left or was lifted
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);  // a disabled item ignores touches
    bool isEnabled() const { return enabled_; }
    // Whether a design-space point lies on the item (its content box, transformed).
    bool hitTest(const Vec2& worldPoint) const;

protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// A button showing a normal image, and its selected image while pressed. The images are
// children centred in the item (anchor (0.5, 0.5)); they keep their own scale, so a
// selected copy scaled 1.06 grows around the centre. The item's content size is the
// normal image's; the item is anchored at its centre.
class MenuItemImage : public MenuItem {
public:
    // Images by asset path; null (with the texture cache's log line) when the normal
    // image is missing. A missing selected image leaves the normal one showing.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback = nullptr);
    // Images as sprites (taken as children); null when `normal` is null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected,
                                            const Callback& callback = nullptr);
    bool initWithSprites(Sprite* normal, Sprite* selected, const Callback& callback);

    void setNormalImage(Sprite* image);            // null is ignored
    bool setNormalImage(const std::string& path);  // false (image kept) when missing
    // Null, or the normal image itself: the normal image shows when pressed. The selected
    // image given as the normal one moves to that role.
    void setSelectedImage(Sprite* image);
    bool setSelectedImage(const std::string& path);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

    void selected() override;
    void unselected() override;

private:
    void placeImage(Sprite* image);
    void updateImages();

    Sprite* normal_ = nullptr;  // children, owned through the child list
    Sprite* selectedImage_ = nullptr;
};

class Menu : public Layer {
public:
    // A menu at (0, 0) holding the given items (null items are skipped).
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addItem(MenuItem* item);   // = addChild(item)
    void setEnabled(bool enabled);  // a disabled menu ignores touches
    bool isEnabled() const { return enabled_; }
    // The item a touch is on now (selected), or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    // The front-most visible, enabled item under a design-space point, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;  // drops a touch in progress

private:
    void select(MenuItem* item);
    bool shown() const;  // the menu and its ancestors visible

    bool enabled_ = true;
    int trackedTouch_ = -1;  // finger id, -1 when none
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace pond
