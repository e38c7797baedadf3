/*
 * Plays the two steps of a store review without a store, with the outcome of each taken from the
 * options. Each step counts the call and returns an unfinished operation, which a dispatcher
 * callback fills in later, so callers watch IsDone.
 */
#include "platform/sdk/StoreReview.h"

#include <string>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators, which a cast from int can produce.
    return "InternalError";
}

StoreReview::StoreReview(SdkDispatcher& dispatcher, StoreReviewOptions options)
    : _dispatcher(dispatcher), _options(options) {}

std::shared_ptr<const ReviewOperation> StoreReview::Complete(ReviewErrorCode error,
                                                             std::optional<ReviewInfo> info) {
    auto operation = std::make_shared<ReviewOperation>();
    std::weak_ptr<ReviewOperation> target = operation;
    // The weak reference lets an operation its caller dropped be freed, and the callback then does
    // nothing. The result is captured by value, so a later SetOptions does not change a step
    // already under way.
    _dispatcher.After(0.0, [target, error, info] {
        if (auto op = target.lock()) {
            op->Error = error;
            op->Info = error == ReviewErrorCode::NoError ? info : std::nullopt;
            op->IsDone = true;
        }
    });
    return operation;
}

std::shared_ptr<const ReviewOperation> StoreReview::RequestReviewFlow() {
    ++_requests;
    // An id is used up even when the request is set to fail: after a failed first request (id 1)
    // the next token carries 2.
    return Complete(_options.RequestError, ReviewInfo{_nextInfoId++});
}

std::shared_ptr<const ReviewOperation> StoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    ++_launches;
    if (_options.LaunchError == ReviewErrorCode::NoError) {
        Log::Info("Store review: the review dialog would open now (review " + std::to_string(info.Id) +
                  "); there is no store on this platform");
    }
    return Complete(_options.LaunchError, std::nullopt);
}

}  // namespace Platform::Sdk
