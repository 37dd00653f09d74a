#pragma once
#include "app/GameApp.h"
#include "foundation/RecordStore.h"

namespace testsupport {

// Marks the stored data as this client's, so the canvas's start keeps the records a test put there.
inline void storeCurrentVersions() {
    RecordStore::saveInt("languageVersion", 2);
    RecordStore::saveInt(GameApp::version, 1);
}

}  // namespace testsupport
