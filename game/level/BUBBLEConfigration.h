// The level record: one level's objective, limits and starting field, read from its
// two files. At most one record exists; whoever needs a level creates it for that
// number and the others read it through sharedInstance. The scalar fields (gameMode,
// totalRows, ...) are those of the first file, as levelfile::LevelInfo holds them.
#pragma once
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/PaoPaoType.h"
#include "pond/base.h"

class BUBBLEConfigration : public pond::Ref, public levelfile::LevelInfo {
public:
    // Destroys the current record, builds a new one and reads `level` into it.
    static BUBBLEConfigration* createInstance(int level);
    static BUBBLEConfigration* sharedInstance();  // createInstance(1) when there is none
    static void deleteInstance();

    // Reads the level's two files into this record. The names are appended, not
    // replaced: a second call adds the second level's field after the first one's.
    // Unreadable files are logged ("Parse error %d") and leave the record as it was.
    void setLevel(int level);
    // The kind of entry `index` of paopaoNames; `empty` for an index outside the list.
    // A field shorter than its level's rows is logged once per level read, not once per
    // cell the board asks for (up to 490 for a tall level).
    PaoPaoType getPaoPaoType(int index) const;

    std::vector<std::string> paopaoNames;  // row by row, ten per row

    static BUBBLEConfigration* _currInstance;

private:
    BUBBLEConfigration() = default;
    int level_ = 0;
    mutable bool outsideLogged_ = false;  // an index outside the field was logged
};
