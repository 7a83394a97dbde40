// Every static method the game may call on its host, for the desktop recorder: with the
// catalogue a call the phone's host would not have (a misspelt name, a wrong signature) is
// logged as missing on the desktop too.
#pragma once

namespace pond {
class HostCallRecorder;
}

void addHostCatalogue(pond::HostCallRecorder& recorder);
