// The host's side of the services bridge on the desktop: the recorder of host calls, and
// the script commands that play the phone's host (`host ...` callbacks from a thread of
// their own, `ads KIND NETWORKS` to say which network has which advertisement ready), and
// `hook NAME`, which calls one of BUBBLEData's advertisement hooks as a screen does.
#pragma once
#include <string>
#include <vector>

#include "script.h"

namespace host {

// Installs the recorder with the game's catalogue of host methods (every run).
void installDesktopHostCalls();

// `host ...` and `ads ...` lines (already split into words) into Commands.
bool isServicesCommand(const std::string& name);
bool parseServicesCommand(const std::vector<std::string>& words, Command& out, std::string& error);
// Runs on the game thread (between frames); the host callbacks themselves are made on a
// separate thread, which is joined before this returns.
bool runServicesCommand(const Command& c, std::string& error);

}  // namespace host
