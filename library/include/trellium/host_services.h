// What the work-day library needs from the program that loads it: the boxes it shows the user.
#pragma once

#include <string_view>

namespace trellium {

// Supplied by the caller when the library is opened; the library never shows anything itself.
// Both boxes are modal: the call returns once the user has dismissed the box.
class HostServices {
  public:
    // A stop box with the given title and text.
    virtual void msgStop(std::string_view title, std::string_view text) = 0;
    // The host's error box with the given text.
    virtual void errorShow(std::string_view text) = 0;

  protected:
    ~HostServices() = default;
};

}  // namespace trellium
