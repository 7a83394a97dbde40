// Lives regenerated while the game was not running, credited at launch and on return
// to the foreground. Times are whole wall-clock seconds in a signed 32-bit integer and
// are saved as decimal text.
#pragma once
#include <cstdint>
#include <string>

// Parses like the C function atol: leading white space, an optional sign, then decimal
// digits; anything else (or nothing) gives 0. The result is cut to 32 bits as the
// game holds times in an int.
int32_t parseSavedSeconds(const std::string& text);
std::string formatSavedSeconds(int32_t seconds);  // "%d"
// The wall clock's whole seconds, cut to the 32 bits the saved times hold.
int32_t currentSeconds();

// credit = |now - pause| / 600 + (now - resume) / 600, each quotient truncated toward
// zero; only the first difference is absolute, so a clock set back after a Back-key
// exit gives a negative credit.
int32_t lifeCredit(int32_t now, int32_t pause, int32_t resume);
// The new life count: current + credit, capped at 20 and with no lower bound of its own
// (only the int's limit, so a damaged saved count cannot wrap around).
int creditedLives(int currentLives, int32_t credit);
