/*
 * Holds a single level record behind a static pointer and fills it from two JSON files through
 * levelfile. The info file is applied first, and the field file is read only if that one parsed.
 * Board code then asks for bubble kinds by index, and names become kinds at that moment.
 */
#include "level/BUBBLEConfigration.h"

#include "level/LevelFile.h"
#include "pond/files.h"
#include "pond/log.h"

BUBBLEConfigration* BUBBLEConfigration::_currInstance = nullptr;

BUBBLEConfigration* BUBBLEConfigration::createInstance(int level) {
    deleteInstance();
    _currInstance = new BUBBLEConfigration();
    _currInstance->setLevel(level);
    return _currInstance;
}

BUBBLEConfigration* BUBBLEConfigration::sharedInstance() {
    // A record whose files could not be read still counts as present, so this does not retry the
    // load.
    if (!_currInstance) createInstance(1);
    return _currInstance;
}

void BUBBLEConfigration::deleteInstance() {
    if (_currInstance) {
        BUBBLEConfigration* old = _currInstance;
        // Cleared before the release, so code reached from the destruction finds no record instead
        // of a dying one.
        _currInstance = nullptr;
        old->release();
    }
}

namespace {

void logProblems(const std::string& path, const levelfile::ReadResult& result) {
    for (const std::string& problem : result.problems) pond::log("%s: %s", path.c_str(), problem.c_str());
}

}  // namespace

void BUBBLEConfigration::setLevel(int level) {
    pond::FileUtils& files = pond::FileUtils::shared();
    level_ = level;
    outsideLogged_ = false;

    const std::string infoPath = levelfile::infoPath(level);
    levelfile::ReadResult read = levelfile::applyInfo(files.getStringFromFile(infoPath), *this);
    if (!read.parsed) {
        pond::log("Parse error %d", read.parseError);
        pond::log("%s: not read", infoPath.c_str());
        return;
    }
    logProblems(infoPath, read);

    const std::string fieldPath = levelfile::fieldPath(level);
    // If this parse fails, the scalar fields applied from the first file stay in the record.
    read = levelfile::appendField(files.getStringFromFile(fieldPath), paopaoNames);
    if (!read.parsed) {
        pond::log("Parse error %d", read.parseError);
        pond::log("%s: not read", fieldPath.c_str());
        return;
    }
    logProblems(fieldPath, read);
}

PaoPaoType BUBBLEConfigration::getPaoPaoType(int index) const {
    // With 20 names, two rows of ten, index 25 (row 2, column 5) is outside and yields `empty`.
    if (index < 0 || std::size_t(index) >= paopaoNames.size()) {
        if (!outsideLogged_) {
            outsideLogged_ = true;
            pond::log(
                "BUBBLEConfigration: level %d: no field entry %d (the field has %zu); empty cells "
                "(further entries outside the field are not logged)",
                level_, index, paopaoNames.size());
        }
        return empty;
    }
    return levelfile::paoPaoTypeForName(paopaoNames[std::size_t(index)]);
}
