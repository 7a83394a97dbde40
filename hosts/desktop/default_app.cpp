#include "default_app.h"

#include "app/BUBBLEApplication.h"

// The game runs by default; the engine demo stays behind --demo.
std::unique_ptr<pond::Application> createDefaultApplication() {
    return std::make_unique<BUBBLEApplication>();
}
