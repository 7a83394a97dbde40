/*
 * Turns touches into button presses. A menu follows one touch at a time, marks the item under it
 * as selected, and activates that item if the touch lifts over it. Items hold the callback and the
 * selected flag; the image item reacts to a change of that flag by switching between two child
 * sprites. The tracked touch id is -1 when no touch is followed, and a new touch is refused until
 * it is -1 again. Disabling the menu or leaving the scene clears both the touch and the selection
 * without firing.
 */
#include "pond/menu.h"

#include "media/text_util.h"
#include "pond/input.h"
#include "pond/log.h"

namespace pond {

// --- MenuItem ------------------------------------------------------------------------------

MenuItem::MenuItem() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;  // fading a button fades its images
}

void MenuItem::setCallback(const Callback& callback) {
    callback_ = callback;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The handler may remove this item (or its whole scene) or replace the callback.
    RefPtr<MenuItem> keep(this);
    // Calling a copy keeps the running function alive even if the handler sets a new callback on
    // this item.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Goes through unselected() and not the bare flag, so an override can restore its normal look.
    if (!enabled && selected_) unselected();
}

// The point is brought into the item's own space, where the content box starts at (0, 0), so the
// item's position and its parents' need no handling here.
bool MenuItem::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, size.width, size.height).containsPoint(p);
}

// --- MenuItemImage ---------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    Sprite* normal = Sprite::create(normalImage);
    // Without a normal image there is no item. A selected image that fails to load costs just the
    // pressed look.
    if (!normal) return nullptr;
    Sprite* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    return createWithSprites(normal, selected, callback);
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, const Callback& callback) {
    return media::createNode<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithSprites(normal, selected, callback); });
}

bool MenuItemImage::initWithSprites(Sprite* normal, Sprite* selected, const Callback& callback) {
    if (!Node::init() || !normal) return false;
    // The normal image has to come first: it sets the content size in which the selected image is
    // centred, and setSelectedImage compares against it.
    setNormalImage(normal);
    setSelectedImage(selected);
    callback_ = callback;
    return normal_ != nullptr;
}

// Centres the sprite in the content box: a box of 100 by 40 puts it at (50, 20). A pressed image
// of another size thus stays centred over the normal one.
void MenuItemImage::placeImage(Sprite* image) {
    const Size& size = getContentSize();
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    image->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void MenuItemImage::updateImages() {
    // The normal image hides only when there is a selected one to take its place; otherwise the
    // button would vanish while pressed.
    if (normal_) normal_->setVisible(!(selected_ && selectedImage_));
    if (selectedImage_) selectedImage_->setVisible(selected_);
}

namespace {
// Takes `image` out of wherever it hangs so it can become this item's child.
void detach(Sprite* image) {
    if (image->getParent()) image->removeFromParentAndCleanup(false);
}
}  // namespace

void MenuItemImage::setNormalImage(Sprite* image) {
    if (!image || image == normal_) return;
    // Detaching may release the reference its old parent held, so this one keeps the sprite alive
    // until addChild.
    RefPtr<Sprite> keep(image);
    if (image == selectedImage_) selectedImage_ = nullptr;  // it changes role, it stays
    detach(image);
    if (normal_) removeChild(normal_, true);
    normal_ = image;
    addChild(image, 0);
    // The item takes the size of its normal image, so the touch area changes with it and the
    // selected image must be centred again.
    setContentSize(image->getContentSize());
    placeImage(image);
    if (selectedImage_) placeImage(selectedImage_);
    updateImages();
}

bool MenuItemImage::setNormalImage(const std::string& path) {
    Sprite* image = Sprite::create(path);
    // A failed load returns before anything is changed, so the present image stays.
    if (!image) return false;
    setNormalImage(image);
    return true;
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    if (image == normal_) image = nullptr;  // the same picture pressed: no image of its own
    if (image == selectedImage_) return;
    RefPtr<Sprite> keep(image);
    // The old image is removed before the new one is added. Passing null ends after this step, and
    // the normal image then serves for both states.
    if (selectedImage_) removeChild(selectedImage_, true);
    selectedImage_ = nullptr;
    if (image) {
        detach(image);
        selectedImage_ = image;
        addChild(image, 0);
        placeImage(image);
    }
    updateImages();
}

bool MenuItemImage::setSelectedImage(const std::string& path) {
    Sprite* image = Sprite::create(path);
    if (!image) return false;
    setSelectedImage(image);
    return true;
}

void MenuItemImage::selected() {
    // The base call must come first, because updateImages reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

// --- Menu -------------------------------------------------------------------------------------

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return media::createNode<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(Vec2(0, 0));
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    for (MenuItem* item : items) addItem(item);
    return true;
}

void Menu::addItem(MenuItem* item) {
    if (!item) return;  // a button whose image was missing; the cache has said so
    // Passes the item's own z order along, so an order set before the item was added is kept.
    addChild(item, item->getLocalZOrder());
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Forgets the touch in progress, so its later move and end events no longer match. Enabling
    // the menu again does not bring the press back.
    if (!enabled && trackedTouch_ != -1) {
        trackedTouch_ = -1;
        select(nullptr);
    }
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Searches from the end of the child list, so where items overlap the later child gets the
    // touch. Children that are not menu items are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Staying on the same item must not repeat selected() with every small move of the finger.
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

// Visibility is looked up through all ancestors, since a menu can be visible itself while a parent
// hides it.
bool Menu::shown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::onTouchBegan(Touch& touch) {
    // While one finger is tracked, a second one is refused and cannot change the selection.
    if (!enabled_ || trackedTouch_ != -1 || !shown()) return false;
    MenuItem* item = itemForTouch(touch.getLocation());
    if (!item) return false;
    trackedTouch_ = touch.id;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (touch.id != trackedTouch_) return;
    // A menu hidden while the finger is down keeps the touch but shows and fires nothing.
    select(shown() ? itemForTouch(touch.getLocation()) : nullptr);
}

void Menu::onTouchEnded(Touch& touch) {
    if (touch.id != trackedTouch_) return;
    // Tracking and selection are reset before activate, as the handler may remove or disable this
    // menu. The two references keep menu and item alive meanwhile, and item is copied before
    // select(nullptr) clears the member.
    trackedTouch_ = -1;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selectedItem_;
    select(nullptr);
    // The position is tested again because the finger may lift somewhere other than its last move.
    // Sliding from one item to another and lifting there fires nothing unless a move event
    // selected the second item first.
    if (item && enabled_ && shown() && itemForTouch(touch.getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch& touch) {
    if (touch.id != trackedTouch_) return;
    trackedTouch_ = -1;
    select(nullptr);
}

void Menu::onExit() {
    // A menu that leaves the scene in mid-press may never get the end event. Without this reset it
    // would refuse new touches after coming back.
    trackedTouch_ = -1;
    select(nullptr);
    Layer::onExit();
}

}  // namespace pond
