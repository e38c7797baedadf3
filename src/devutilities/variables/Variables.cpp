/*
 * Turns the stored text of a date-time entry back into a value.
 */
#include "devutilities/variables/Variables.h"

#include <algorithm>
#include <cctype>

namespace DevUtilities::ScriptableVariables {

Platform::DateTime DateTimeVariable::LoadValue() const {
    const std::string text = Store().GetString(Key(), "");
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // all_of over no characters is true, so empty text counts as blank too.
    if (blank) {
        return Platform::DateTime::MinValue();
    }
    return Platform::DateTime::ParseIso(text).value_or(Platform::DateTime::MinValue());
}

}  // namespace DevUtilities::ScriptableVariables
