/*
 * Holds a shared view for whoever shows it: view() lends a raw pointer without ownership,
 * viewPtr() shares ownership, and setView swaps the reference without telling anyone.
 */
#pragma once

#include "platform/appkit/View.hpp"

#include <memory>

namespace platform::appkit {

// Owns the view a window or popover shows.
class ViewController {
public:
    ViewController() = default;
    explicit ViewController(std::shared_ptr<View> view) : view_(std::move(view)) {}
    virtual ~ViewController() = default;

    View* view() const { return view_.get(); }
    std::shared_ptr<View> viewPtr() const { return view_; }
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

private:
    std::shared_ptr<View> view_;
};

}  // namespace platform::appkit
