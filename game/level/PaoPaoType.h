// The kind of a bubble: seven plain colours, the special bubbles, the three power-ups,
// and `empty` for a cell without a bubble. Values are fixed: tables and level files
// index by them.
#pragma once

enum PaoPaoType : int {
    green = 0,
    yellow = 1,
    blue = 2,
    red = 3,
    purple = 4,
    deepblue = 5,
    deepyellow = 6,
    water = 7,
    iceblue = 8,
    coinwater = 9,
    colorwater = 10,
    stone = 11,
    heart = 12,
    rainbowProp = 13,
    bombProp = 14,
    blackHoleProp = 15,
    empty = 16,
};
