// The `services` dump section: the host calls made since the previous dump, in order
// (from the desktop recorder; empty under another host-call implementation), the
// callbacks the host handed over that have not yet run, and the facade's callback slots.
#pragma once
#include <string>

std::string servicesDumpJson();
void registerServicesDumpSection();
void removeServicesDumpSection();
