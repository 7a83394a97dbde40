// The `services` dump section: the host calls made since the previous dump, in order
// (from the desktop recorder; empty under another host-call implementation), the
// callbacks the host handed over that have not yet run, and the facade's callback slots.
#pragma once

namespace pond {
class JsonWriter;
}

void writeServicesDump(pond::JsonWriter& w);
void registerServicesDumpSection();
void removeServicesDumpSection();
