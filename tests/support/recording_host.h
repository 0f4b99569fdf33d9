// A host that records the boxes it is asked to show, for tests to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "trellium/host_services.h"

namespace trellium::testing {

struct Box {
    std::string kind;  // "stop" or "error"
    std::string title;
    std::string text;
    friend bool operator==(const Box&, const Box&) = default;
};

class RecordingHost final : public HostServices {
  public:
    void msgStop(std::string_view title, std::string_view text) override {
        boxes.push_back({"stop", std::string(title), std::string(text)});
    }
    void errorShow(std::string_view text) override {
        boxes.push_back({"error", "Error", std::string(text)});
    }
    std::vector<Box> boxes;
};

// A host that shows nothing, for programs that only time the library.
class SilentHost final : public HostServices {
  public:
    void msgStop(std::string_view, std::string_view) override {}
    void errorShow(std::string_view) override {}
};

// The box that a failed open of the days-off table shows.
inline const Box kTableStopBox{"stop", "Oops...", "Failed to open the Days-Off table."};

}  // namespace trellium::testing
