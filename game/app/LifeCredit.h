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

// Lives earned while the game was not seen: whole 600-second periods since the later
// of the two saved times (the last launch, background or foreground, and the last
// Back-key exit), so no stretch of time counts twice. A clock set back (now before
// that time) credits nothing.
int32_t lifeCredit(int32_t now, int32_t pause, int32_t resume);
// The new life count: current + credit, kept within 0 to 20.
int creditedLives(int currentLives, int32_t credit);
