// The application object the host drives. The host creates exactly one, then calls the
// entry points in this order: surfaceAttributes (before the view exists), launch (the
// surface is ready), enterBackground / enterForeground any number of times, and finally
// destroys it.
#pragma once

namespace pond {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();  // the one alive, or null

    virtual void surfaceAttributes() {}  // may call View::setSurfaceAttributes
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

}  // namespace pond
