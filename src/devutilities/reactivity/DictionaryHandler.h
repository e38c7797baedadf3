#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveDictionary.h"

namespace DevUtilities::Reactivity {

// One registration on a dictionary, registered on construction and removed by Dispose() or destruction.
// The dictionary must outlive the token.
template <typename K, typename V>
class DictionaryHandler final : public IDisposable {
public:
    using Handler = typename IReadOnlyReactiveDictionary<K, V>::CollectionChangedHandler;

    DictionaryHandler(IReadOnlyReactiveDictionary<K, V>& dictionary, Handler handler)
        : _dictionary(&dictionary), _token(dictionary.SubscribeCollectionChanged(std::move(handler))) {}
    DictionaryHandler(const DictionaryHandler&) = delete;
    DictionaryHandler& operator=(const DictionaryHandler&) = delete;
    ~DictionaryHandler() override { Dispose(); }

    void Dispose() override {
        if (_dictionary != nullptr) {
            std::exchange(_dictionary, nullptr)->UnsubscribeCollectionChanged(_token);
        }
    }

private:
    IReadOnlyReactiveDictionary<K, V>* _dictionary;
    EventToken _token;
};

}  // namespace DevUtilities::Reactivity
