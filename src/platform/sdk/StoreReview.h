#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/sdk/SdkDispatcher.h"

namespace Platform::Sdk {

enum class ReviewErrorCode : int { NoError, StoreNotFound, InvalidRequest, InternalError };
std::string_view ToString(ReviewErrorCode code);

// The token of one review flow.
struct ReviewInfo {
    std::uint64_t Id = 0;
};

// An asynchronous review step: done on a later frame, with an error or (for a request) a token.
struct ReviewOperation {
    bool IsDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> Info;
};

struct StoreReviewOptions {
    // What the store answers; anything but NoError ends that step with the error.
    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
};

// The store's in-app review, on this machine: there is no store, so a launched review dialog is only
// logged. Requests and launches complete on a later frame, as the real service's do. Main thread only.
class StoreReview {
public:
    StoreReview(SdkDispatcher& dispatcher, StoreReviewOptions options);
    StoreReview(const StoreReview&) = delete;
    StoreReview& operator=(const StoreReview&) = delete;

    std::shared_ptr<const ReviewOperation> RequestReviewFlow();
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    void SetOptions(StoreReviewOptions options) { _options = options; }
    int RequestCount() const { return _requests; }
    int LaunchCount() const { return _launches; }

private:
    std::shared_ptr<const ReviewOperation> Complete(ReviewErrorCode error, std::optional<ReviewInfo> info);

    SdkDispatcher& _dispatcher;
    StoreReviewOptions _options;
    std::uint64_t _nextInfoId = 1;
    int _requests = 0;
    int _launches = 0;
};

}  // namespace Platform::Sdk
