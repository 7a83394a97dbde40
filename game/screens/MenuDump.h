// The `menu` section of the dump: present while a level map exists.
#pragma once

namespace pond {
class JsonWriter;
}

void writeMenuDump(pond::JsonWriter& w);
void registerMenuDumpSection();
void removeMenuDumpSection();
