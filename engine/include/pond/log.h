// Engine log: printf-style lines to the platform sink (stderr on desktop), and to an
// optional capture hook that tests use to assert on messages.
#pragma once
#include <functional>
#include <string>

namespace pond {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line (without trailing newline). Pass nullptr to remove.
using LogCapture = std::function<void(const std::string& line)>;
void setLogCapture(LogCapture capture);
// Silences the stderr sink (tests that expect errors); the capture still sees lines.
void setLogQuiet(bool quiet);

}  // namespace pond
