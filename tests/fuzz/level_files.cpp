// The two level files: the input cut at its first NUL into the first file (objective and
// limits) and the second (the starting field), read into plain values and into the
// level record from files. (level_board takes the same input on into a board.)
#include <stdlib.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "level/BUBBLEConfigration.h"
#include "level/LevelFile.h"
#include "pond/pond.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    const std::string dir = fuzz::scratchDir();
    std::system(("mkdir -p '" + dir + "/level'").c_str());
    pond::FileUtils::shared().setSearchPaths({dir});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(data, size, 2);

    levelfile::LevelInfo info;
    levelfile::ReadResult read = levelfile::applyInfo(parts[0], info);
    FUZZ_CHECK(read.parsed || read.problems.empty());
    std::vector<std::string> names;
    read = levelfile::appendField(parts[1], names);
    FUZZ_CHECK(names.size() % 10 == 0);
    FUZZ_CHECK(read.parsed || names.empty());

    const std::string dir = fuzz::scratchDir();
    fuzz::writeFile(dir + "/" + levelfile::infoPath(1), parts[0]);
    fuzz::writeFile(dir + "/" + levelfile::fieldPath(1), parts[1]);
    BUBBLEConfigration* record = BUBBLEConfigration::createInstance(1);
    FUZZ_CHECK(record->paopaoNames.size() % 10 == 0);
    for (int i = -1; i <= int(record->paopaoNames.size()); ++i) {
        const int kind = int(record->getPaoPaoType(i));
        FUZZ_CHECK(kind >= 0 && kind <= int(empty));
    }

    BUBBLEConfigration::deleteInstance();
    pond::AutoreleasePool::shared().drain();
    return 0;
}
