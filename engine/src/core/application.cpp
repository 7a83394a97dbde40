/*
 * Keeps a global pointer to the most recently constructed Application; a destructor clears it only
 * when it still points to that object.
 */
#include "pond/application.h"

#include "pond/log.h"

namespace pond {
namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

}  // namespace pond
