#include "default_app.h"

// Until the game's own application lands, the engine demo runs by default.
std::unique_ptr<pond::Application> createDefaultApplication() { return createDemoApplication(); }
