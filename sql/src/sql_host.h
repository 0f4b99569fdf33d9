// The host of the work-day library inside SQL. There is no one to show a box to: the box that a
// library method shows becomes the error of the SQL function that called it, in the box's words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "trellium/host_services.h"

namespace trellium::sql_functions {

class SqlHost final : public HostServices {
  public:
    void msgStop(std::string_view, std::string_view text) override { show(text); }
    void errorShow(std::string_view text) override { show(text); }

    // Forgets the box of the call before.
    void clear() { box_.reset(); }
    // The text of the first box shown since clear(), if any was.
    const std::optional<std::string>& box() const { return box_; }

  private:
    void show(std::string_view text) {
        if (!box_) {
            box_ = std::string(text);
        }
    }
    std::optional<std::string> box_;
};

}  // namespace trellium::sql_functions
