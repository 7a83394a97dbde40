#include "app/LifeCredit.h"

#include <cstdio>

int32_t parseSavedSeconds(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Saturate instead of overflowing: such a text is garbage anyway.
        if (value < (int64_t(1) << 40)) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    return int32_t(uint32_t(uint64_t(value)));
}

std::string formatSavedSeconds(int32_t seconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", int(seconds));
    return buffer;
}

int32_t lifeCredit(int32_t now, int32_t pause, int32_t resume) {
    // 64-bit differences: a damaged saved time must not overflow.
    int64_t away = int64_t(now) - int64_t(pause);
    if (away < 0) away = -away;
    int64_t sinceExit = int64_t(now) - int64_t(resume);
    return int32_t(away / 600 + sinceExit / 600);
}

int creditedLives(int currentLives, int32_t credit) {
    int64_t lives = int64_t(currentLives) + credit;
    if (lives > 20) lives = 20;
    if (lives < INT32_MIN) lives = INT32_MIN;
    return int(lives);
}
