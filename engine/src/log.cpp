/*
 * Formats printf-style messages, strips trailing newlines and hands the line to stderr and an
 * optional capture callback, under one mutex shared with the setters.
 */
#include "pond/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace pond {
namespace {
std::mutex g_logMutex;
LogCapture g_capture;
bool g_quiet = false;
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the va_list it is given, so the sizing pass gets a copy and args is still
    // fresh for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), size_t(n));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    // The host's thread logs too (callbacks from the platform), so serialise.
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_quiet) std::fprintf(stderr, "pond: %s\n", line.c_str());
    // Quiet mode does not stop the capture. It runs with the mutex held, so it must not log or
    // call the setters.
    if (g_capture) g_capture(line);
}

void setLogCapture(LogCapture capture) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_capture = std::move(capture);
}

void setLogQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_quiet = quiet;
}

}  // namespace pond
