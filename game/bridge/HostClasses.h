// The host application's classes the game calls and is called from. They live in the
// Java package org.pond.bubble (docs/ANDROID.md); the exported natives' names follow it.
#pragma once

namespace host_classes {

constexpr const char* kPackage = "org/pond/bubble";
constexpr const char* kAppActivity = "org/pond/bubble/AppActivity";
constexpr const char* kAdControlAdmob = "org/pond/bubble/AdControlAdmob";
constexpr const char* kAdControlFB = "org/pond/bubble/AdControlFB";

}  // namespace host_classes
