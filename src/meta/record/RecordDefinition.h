#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Swishfall::Services {

enum class VariableKind : int { Bool, Int, Float, String, DateTime };

// As the data files write kinds: "bool", "int", "float", "string", "datetime".
std::string_view ToString(VariableKind kind);

// The store key and default of one persistent variable of the player record. A date-time has no default:
// it reads as the minimum date until written.
struct VariableSpec {
    using DefaultValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

    std::string Key;
    VariableKind Kind = VariableKind::Int;
    DefaultValue Default;
};

// The variables of the record by field name ("CoinsAmount", "CompletedLevelsCount" ...). The record's
// classes read their keys and defaults here; asking for a field that is absent or of another kind is a
// programming error (std::invalid_argument), since the loader checked the data against the field lists.
class RecordDefinition {
public:
    // Throws std::invalid_argument for a field added twice or a default that does not match the kind.
    void Add(std::string field, VariableSpec spec);
    const VariableSpec* Find(std::string_view field) const;
    const std::map<std::string, VariableSpec, std::less<>>& Fields() const { return _fields; }

    const std::string& Key(std::string_view field, VariableKind kind) const;
    bool BoolDefault(std::string_view field) const;
    std::int32_t IntDefault(std::string_view field) const;
    std::string StringDefault(std::string_view field) const;

private:
    const VariableSpec& Require(std::string_view field, VariableKind kind) const;

    std::map<std::string, VariableSpec, std::less<>> _fields;
};

// A field of a record class, the kind its variable must have and, where the game's rules fix it, the
// value its default must have (the level starts at 0, the tutorial is shown on the first run ...).
struct RecordField {
    std::string_view Name;
    VariableKind Kind;
    VariableSpec::DefaultValue FirstRun;  // std::monostate: free to choose
};

}  // namespace Swishfall::Services
