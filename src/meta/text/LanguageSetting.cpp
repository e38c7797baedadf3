/*
 * Carries the language code from the record's variable to the active string table, once at
 * construction and then through a subscription, both by way of Apply.
 */
#include "meta/text/LanguageSetting.h"

#include <optional>

#include "platform/engine/DataNode.h"
#include "platform/engine/Log.h"

namespace Swishfall::Meta::Text {

LanguageSetting::LanguageSetting(DevUtilities::ScriptableVariables::StringVariable& setting,
                                 const StringTable& english)
    : _english(english) {
    Apply(setting.Value());
    _changes = setting.ValueChanged.SubscribeScoped(
        [this](const DevUtilities::Reactivity::IReadOnlyReactiveProperty<std::string>&,
               const std::string& code) { Apply(code); });
}

LanguageSetting::~LanguageSetting() {
    // The subscription ends first, so a change made while LanguageChanged handlers run cannot
    // bring the English table back.
    _changes.Reset();
    SetActiveTable(Language::Chinese, nullptr);
}

void LanguageSetting::Apply(const std::string& code) {
    std::optional<Language> language = ParseLanguage(code);
    if (!language) {
        Platform::Log::Warning("The stored language " + Platform::QuoteValue(code) +
                               " is neither \"zh\" nor \"en\"; showing Chinese");
        language = Language::Chinese;
    }
    // Chinese needs no table: the originals are the Chinese texts, and Tr returns them unchanged
    // when the table is null.
    SetActiveTable(*language, *language == Language::English ? &_english : nullptr);
}

}  // namespace Swishfall::Meta::Text
