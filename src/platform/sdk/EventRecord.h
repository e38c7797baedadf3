#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Sdk {

// One value of an event's parameters, as the services' APIs type them.
using FieldValue = std::variant<std::int32_t, double, bool, std::string>;

struct EventField {
    std::string Name;
    FieldValue Value;
};

// Parameters in the order the caller gave them; the order is kept in the events file.
using EventFields = std::vector<EventField>;

// One line of the events file: which service sent it, what kind of event it is, its name, the kind's own
// attributes (a progression status, a revenue's network) and the caller's custom fields.
struct EventRecord {
    std::string Source;
    std::string Type;
    std::string Name;
    EventFields Attributes;
    EventFields Fields;
};

}  // namespace Platform::Sdk
