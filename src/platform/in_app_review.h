#pragma once

#include <cstdint>
#include <functional>

namespace platform {

/// The store's in-app review: first a request for a review flow, then its launch over the game.
/// Neither tells whether the player rated. Callbacks come on the main thread, exactly once each.
class IInAppReview {
public:
    enum class ReviewError : int { None = 0, StoreUnavailable = 1, RequestFailed = 2, LaunchFailed = 3 };
    /// Handed from a finished request to the launch; meaningless otherwise.
    struct ReviewInfo {
        std::uint64_t id = 0;
    };

    virtual ~IInAppReview() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done) = 0;
};

inline const char* ReviewErrorName(IInAppReview::ReviewError error) {
    switch (error) {
        case IInAppReview::ReviewError::None: return "None";
        case IInAppReview::ReviewError::StoreUnavailable: return "StoreUnavailable";
        case IInAppReview::ReviewError::RequestFailed: return "RequestFailed";
        case IInAppReview::ReviewError::LaunchFailed: return "LaunchFailed";
    }
    return "Unknown";
}

}  // namespace platform
