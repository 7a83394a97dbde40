// The `menu` section of the dump: present while a level map exists.
#pragma once
#include <string>

std::string menuDumpJson();
void registerMenuDumpSection();
void removeMenuDumpSection();
