#pragma once
#include <cstdint>
#include <string>

#include "foundation/ObjectList.h"

// One entry of the named pictures' version list; the static lists compare the server's
// announcement with the list stored last time.
class ImageSourceList {
  public:
    ImageSourceList(std::string id, int8_t version) : id(std::move(id)), version(version) {}

    std::string id;
    int8_t version;

    static inline ObjectList<ImageSourceList> serverList;
    static inline ObjectList<ImageSourceList> storedList;

    static void requestMissing();
    static void save();
    static int8_t serverVersionOf(const std::string& id);
    static int8_t storedVersionOf(const std::string& id);
    static bool isStored(const std::string& id);

  private:
    static int8_t versionIn(const ObjectList<ImageSourceList>& list, const std::string& id);
};
