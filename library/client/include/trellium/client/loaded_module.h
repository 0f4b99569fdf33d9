// A shared object of the system besides the work-day library, loaded only by the part of a
// program that needs it: found and checked as the library is (beside the program, then in the
// installation's library folder, never a file or folder that others may write to), and kept
// loaded until the handle ends.
#pragma once

#include <string>
#include <string_view>

namespace trellium {

class LoadedModule {
  public:
    LoadedModule() = default;
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // True when lib<name>.so is loaded now (or was already); false with the reason in error().
    [[nodiscard]] bool open(std::string_view name);
    // The address of the named entry point, or nullptr.
    void* entry(const char* name) const;
    const std::string& error() const { return error_; }

  private:
    void* module_ = nullptr;
    std::string error_;
};

}  // namespace trellium
