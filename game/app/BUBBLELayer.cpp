/*
 * Reads the screen sizes from the director once, so a layer has to be built after the design
 * resolution is set; without a view, m_designSize keeps its default.
 */
#include "app/BUBBLELayer.h"

#include "pond/director.h"
#include "pond/view.h"

BUBBLELayer::BUBBLELayer() {
    pond::Director* director = pond::Director::getInstance();
    if (pond::View* view = director->getView()) m_designSize = view->getDesignResolutionSize();
    m_visibleSize = director->getVisibleSize();
    m_visibleOrigin = director->getVisibleOrigin();
    m_winSize = director->getWinSize();
}

pond::Vec2 BUBBLELayer::visibleCenter() const {
    return pond::Vec2(m_visibleOrigin.x + m_visibleSize.width * 0.5f,
                      m_visibleOrigin.y + m_visibleSize.height * 0.5f);
}
