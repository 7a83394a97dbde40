// `bubble --autoplay LEVELS` and `bubble --replay FILE` (docs/AUTOMATION.md): the bot's
// runs over many levels and seeds on several processes with their reports, and the
// playback of a replay file.
#pragma once
#include "options.h"

namespace host {

// Plays every level of options.autoplayLevels with seeds 1..options.seeds; writes
// <report>/levelN.json, <report>/summary.json and <report>/summary.md, and the best win
// of each level as <proofs>/levelN.replay. Returns the exit status (0 when every run
// could be made, whatever the bot won; 1 when a run could not be made).
int runAutoplay(const Options& options);

// Plays options.replay back; the final dump goes to standard output. Exit status 0 when
// it came out as the file says; 3 when the file is damaged, its level changed or the run
// differed (one line on standard error says which).
int runReplay(const Options& options);

}  // namespace host
