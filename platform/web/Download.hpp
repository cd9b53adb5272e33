#pragma once

#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform::web {

class DownloadDelegate;
class WebView;

// A load that goes to a file instead of the web view. Its delegate, set
// when the navigation became a download, picks the destination.
class Download : public virtual appkit::WeakReferenceable {
public:
    explicit Download(foundation::URLRequest originalRequest) : originalRequest_(std::move(originalRequest)) {}

    const foundation::URLRequest& originalRequest() const { return originalRequest_; }
    appkit::WeakRef<DownloadDelegate> delegate;
    // Stops a download still under way: no callback follows.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    foundation::URLRequest originalRequest_;
    bool cancelled_ = false;
};

}  // namespace platform::web
