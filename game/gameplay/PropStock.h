// The power-up stocks bought before a level (rainbow, black hole, bomb). They live with
// the prop selection screen; play reads them and takes one per loading.
#pragma once

struct PropStock {
    static int propNum1;  // rainbow
    static int propNum2;  // black hole
    static int propNum3;  // bomb
};
