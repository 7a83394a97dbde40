#include "default_app.h"

#include "app/BUBBLEApplication.h"

// The game runs by default; the engine demo stays behind --demo.
std::unique_ptr<pond::Application> createDefaultApplication() {
    return std::make_unique<BUBBLEApplication>();
}

std::unique_ptr<pond::Application> createPlayApplication(int level, const int props[3]) {
    auto app = std::make_unique<BUBBLEApplication>();
    app->playDirectly(level, props[0], props[1], props[2]);
    return app;
}
