/*
 * Builds a scene around a fresh root layer and gives it to the director, which then runs it. The
 * first scene goes in through runWithScene() and later ones through replaceScene(). Each screen
 * that cannot be built has its own fallback, and the failure is logged.
 */
#include "app/BUBBLEScene.h"

#include "app/BUBBLELayerMenu.h"
#include "app/BubbleLayerLogo.h"
#include "gameplay/MainGameScene.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/scene.h"

BUBBLEScene* BUBBLEScene::_instance = nullptr;

BUBBLEScene* BUBBLEScene::createInstance() {
    if (!_instance) _instance = new BUBBLEScene();
    return _instance;
}

BUBBLEScene* BUBBLEScene::sharedInstance() {
    return createInstance();
}

void BUBBLEScene::deleteInstance() {
    if (_instance) {
        BUBBLEScene* old = _instance;
        // Cleared before the release, so nothing reached during destruction can pick up the dying
        // object.
        _instance = nullptr;
        old->release();
    }
}

namespace {

// Returns a scene in every case, without a layer if the menu fails, so callers can pass the result
// straight on.
pond::Scene* menuScene() {
    BUBBLELayerMenu* menu = BUBBLELayerMenu::create();
    pond::Scene* scene = pond::Scene::create();
    if (menu) {
        scene->addChild(menu);
    } else {
        pond::log("BUBBLEScene: the menu screen could not be built; its scene stays empty");
    }
    return scene;
}

}  // namespace

void BUBBLEScene::startScene() {
    pond::Director* director = pond::Director::getInstance();
    BubbleLayerLogo* logo = BubbleLayerLogo::create();
    if (!logo) {
        // Nothing would ever leave an empty logo scene, so go straight to the menu.
        pond::log("BUBBLEScene: the logo screen could not be built; starting with the menu scene");
        director->runWithScene(menuScene());
        return;
    }
    pond::Scene* scene = pond::Scene::create();
    scene->addChild(logo);
    director->runWithScene(scene);
}

void BUBBLEScene::gotoMenuScene() {
    pond::Director::getInstance()->replaceScene(menuScene());
}

void BUBBLEScene::playScene() {
    MainGameScene* scene = MainGameScene::create();
    if (!scene) {
        pond::log("BUBBLEScene: the play scene could not be built; staying on the current scene");
        // Returning before the director is touched keeps the current scene running.
        return;
    }
    pond::Director* director = pond::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);  // play opened straight from launch
}
