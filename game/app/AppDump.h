// The `app` section of state dumps: the screen-fit values, the life countdown, and
// which game-wide singletons exist (1) or not (0), so tests can follow their lifetimes.
#pragma once
namespace pond {
class JsonWriter;
}

void writeAppDump(pond::JsonWriter& w);
void registerAppDumpSection();
void removeAppDumpSection();
