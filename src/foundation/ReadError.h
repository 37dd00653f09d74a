#pragma once
#include <stdexcept>

// A read past the end of the data (or a length from the data that cannot be honoured).
// Message handlers catch it and drop the rest of the message.
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
