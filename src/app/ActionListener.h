#pragma once
#include <cstdint>
#include <memory>

// Receiver of a command's action id and parameter.
class ActionListener {
  public:
    virtual ~ActionListener() = default;
    virtual void perform(int32_t action, std::shared_ptr<void> p) = 0;
};
