// The state of a bubble: the launcher states in the order a bubble passes them, the
// timed flight, and `onBoard` for bubbles of the field.
#pragma once

enum PaoPaoStatus : int {
    created = 0,    // a new next bubble, not yet placed
    jumpingIn = 1,  // sliding into the next-bubble slot
    waiting = 2,    // resting in the next-bubble slot
    loading = 3,    // moving from the next slot into the launcher
    ready = 4,      // resting in the launcher, can be shot
    flying = 5,     // on a timed flight
    flown = 6,      // timed flight finished
    onBoard = 7,    // part of the field
};
