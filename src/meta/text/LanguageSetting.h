#pragma once

#include "devutilities/Event.h"
#include "devutilities/variables/Variables.h"
#include "meta/text/StringTable.h"

namespace Swishfall::Meta::Text {

// Keeps the texts' language that of the record's setting: applied when made, and again on every change,
// so a choice shows at once and on the next start. A stored value that is not a language reads as
// Chinese, with one warning. Undone when destroyed, so Tr never reads a table that is gone.
class LanguageSetting {
public:
    // Both must outlive the setting.
    LanguageSetting(DevUtilities::ScriptableVariables::StringVariable& setting, const StringTable& english);
    ~LanguageSetting();
    LanguageSetting(const LanguageSetting&) = delete;
    LanguageSetting& operator=(const LanguageSetting&) = delete;

private:
    void Apply(const std::string& code);

    const StringTable& _english;
    DevUtilities::ScopedSubscription _changes;
};

}  // namespace Swishfall::Meta::Text
