/*
 * Keeps the table from field name to store key, kind and default, and checks it at both ends. Add
 * refuses a default of the wrong type, and the typed getters go through Require, which refuses a
 * missing field or another kind. The table must therefore be filled before record classes such as
 * Storage are constructed from it.
 */
#include "meta/record/RecordDefinition.h"

#include <stdexcept>

namespace Swishfall::Services {

namespace {

// The held type must match exactly, with no conversion: an int default for a Float field is
// refused, and so is an Int field whose default was left unset.
bool DefaultFits(const VariableSpec& spec) {
    switch (spec.Kind) {
        case VariableKind::Bool:
            return std::holds_alternative<bool>(spec.Default);
        case VariableKind::Int:
            return std::holds_alternative<std::int32_t>(spec.Default);
        case VariableKind::Float:
            return std::holds_alternative<float>(spec.Default);
        case VariableKind::String:
            return std::holds_alternative<std::string>(spec.Default);
        case VariableKind::DateTime:
            // Date-times carry no default, so here the empty alternative is the required one.
            return std::holds_alternative<std::monostate>(spec.Default);
    }
    return false;
}

}  // namespace

std::string_view ToString(VariableKind kind) {
    switch (kind) {
        case VariableKind::Bool:
            return "bool";
        case VariableKind::Int:
            return "int";
        case VariableKind::Float:
            return "float";
        case VariableKind::String:
            return "string";
        case VariableKind::DateTime:
            return "datetime";
    }
    return "";
}

void RecordDefinition::Add(std::string field, VariableSpec spec) {
    if (!DefaultFits(spec)) {
        throw std::invalid_argument("record field " + field + ": default does not match kind " +
                                    std::string(ToString(spec.Kind)));
    }
    // The field string is moved into the map below, so the error message needs its own copy.
    const std::string name = field;
    // emplace does not overwrite: on a duplicate the first definition stays and the call throws.
    if (!_fields.emplace(std::move(field), std::move(spec)).second) {
        throw std::invalid_argument("record field " + name + " defined twice");
    }
}

// The map's std::less<> comparator allows lookup by string_view without building a std::string.
// The result points into the map and is nullptr for an unknown field.
const VariableSpec* RecordDefinition::Find(std::string_view field) const {
    const auto it = _fields.find(field);
    return it == _fields.end() ? nullptr : &it->second;
}

const VariableSpec& RecordDefinition::Require(std::string_view field, VariableKind kind) const {
    const VariableSpec* spec = Find(field);
    if (spec == nullptr) {
        throw std::invalid_argument("record field " + std::string(field) + " is not defined");
    }
    if (spec->Kind != kind) {
        throw std::invalid_argument("record field " + std::string(field) + " is " +
                                    std::string(ToString(spec->Kind)) + ", not " +
                                    std::string(ToString(kind)));
    }
    return *spec;
}

// Returns a reference into the definition, valid only while that entry exists.
const std::string& RecordDefinition::Key(std::string_view field, VariableKind kind) const {
    return Require(field, kind).Key;
}

bool RecordDefinition::BoolDefault(std::string_view field) const {
    // std::get cannot fail here: Require has confirmed the kind, and Add admitted the field only
    // with a default of that kind's type.
    return std::get<bool>(Require(field, VariableKind::Bool).Default);
}

std::int32_t RecordDefinition::IntDefault(std::string_view field) const {
    return std::get<std::int32_t>(Require(field, VariableKind::Int).Default);
}

std::string RecordDefinition::StringDefault(std::string_view field) const {
    return std::get<std::string>(Require(field, VariableKind::String).Default);
}

}  // namespace Swishfall::Services
