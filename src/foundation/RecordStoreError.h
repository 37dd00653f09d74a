#pragma once
#include <system_error>

// A record that could not be written; carries the system's error code.
class RecordStoreError : public std::system_error {
  public:
    using std::system_error::system_error;
};
