#pragma once

#include <utility>

#include "devutilities/Event.h"
#include "devutilities/IDisposable.h"
#include "devutilities/reactivity/IReadOnlyReactiveCollection.h"

namespace DevUtilities::Reactivity {

// One registration on a collection, registered on construction and removed by Dispose() or destruction.
// The collection must outlive the token.
template <typename T>
class CollectionHandler final : public IDisposable {
public:
    using Handler = typename IReadOnlyReactiveCollection<T>::CollectionChangedHandler;

    CollectionHandler(IReadOnlyReactiveCollection<T>& collection, Handler handler)
        : _collection(&collection), _token(collection.SubscribeCollectionChanged(std::move(handler))) {}
    CollectionHandler(const CollectionHandler&) = delete;
    CollectionHandler& operator=(const CollectionHandler&) = delete;
    ~CollectionHandler() override { Dispose(); }

    void Dispose() override {
        if (_collection != nullptr) {
            std::exchange(_collection, nullptr)->UnsubscribeCollectionChanged(_token);
        }
    }

private:
    IReadOnlyReactiveCollection<T>* _collection;
    EventToken _token;
};

}  // namespace DevUtilities::Reactivity
