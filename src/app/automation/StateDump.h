#pragma once

#include <iosfwd>
#include <string>

#include "app/automation/AutomationContext.h"

namespace Platform {
class IKeyValueStore;
}

namespace Swishfall::App {

// The JSON picture of a session: frame and time, the game state, the level number, the stored coins and
// tickets, both sides' goals, the named values, and the UI tree of every canvas (names, paths, texts,
// rectangles in reference-canvas units with the origin bottom-left, visibility, and whether buttons are
// interactable). Inactive objects are left out.
void DumpState(const AutomationContext& context, std::ostream& out);

// A stored value as a script compares it: integers in decimal, floats in their shortest exact form, text
// as it is, and "(none)" for a key that is not stored.
std::string StoredText(const Platform::IKeyValueStore& store, const std::string& key);

// Every stored key with its value as JSON (numbers for integers and floats, strings for text).
void PrintStore(const Platform::IKeyValueStore& store, std::ostream& out);

}  // namespace Swishfall::App
