/*
 * Defines the power-up stocks, each zero until something sets it.
 */
#include "gameplay/PropStock.h"

int PropStock::propNum1 = 0;
int PropStock::propNum2 = 0;
int PropStock::propNum3 = 0;
