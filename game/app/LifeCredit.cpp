#include "app/LifeCredit.h"

#include <cstdio>

#include "pond/platform.h"

int32_t parseSavedSeconds(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Like strtol on a 64-bit long: saturate at the long's limits, then keep the low
    // 32 bits, as assigning that long to the game's int does.
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude > (uint64_t(INT64_MAX) - uint64_t(text[i] - '0')) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + uint64_t(text[i] - '0');
    }
    int64_t value;
    if (overflow)
        value = negative ? INT64_MIN : INT64_MAX;
    else
        value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return int32_t(uint32_t(uint64_t(value)));
}

std::string formatSavedSeconds(int32_t seconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", int(seconds));
    return buffer;
}

int32_t currentSeconds() {
    return int32_t(pond::timeOfDay().seconds);
}

int32_t lifeCredit(int32_t now, int32_t pause, int32_t resume) {
    const int64_t lastSeen = pause > resume ? pause : resume;
    const int64_t away = int64_t(now) - lastSeen;  // 64 bits: damaged times must not overflow
    if (away <= 0) return 0;
    return int32_t(away / 600);
}

int creditedLives(int currentLives, int32_t credit) {
    int64_t lives = int64_t(currentLives) + credit;
    if (lives > 20) lives = 20;
    if (lives < 0) lives = 0;
    return int(lives);
}
