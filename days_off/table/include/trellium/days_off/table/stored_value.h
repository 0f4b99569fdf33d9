// A value exactly as SQLite stores it, so that a row the rules pass over can still be shown and
// written back unchanged.
#pragma once

#include <cstdint>
#include <string>

namespace trellium::days_off {

struct StoredValue {
    enum class Type { kNull, kInteger, kReal, kText, kBlob };
    Type type = Type::kNull;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob

    static StoredValue text(std::string t) {
        return {.type = Type::kText, .integer = 0, .real = 0, .bytes = std::move(t)};
    }
    // As a report shows it: text and a blob's bytes as they are, numbers in decimal, NULL as "".
    std::string shown() const;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

}  // namespace trellium::days_off
