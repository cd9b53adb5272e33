/*
 * Drives a page from a requested address to a running document and reports its progress to the
 * view's delegates. load() asks the navigation policy, start() replaces the active navigation and
 * spawns runNavigation(), which follows redirects, asks the response policy, commits a new main
 * frame and hands over to runDocument() for scripts and child frames. Downloads branch off into
 * startDownload() and runDownload(). The navigation coroutines hold the page weakly across waits;
 * before touching it again they lock it and check that their navigation is still active, because a
 * delegate or a newer load may have intervened.
 */
#include "platform/web/WebPage.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/CompletionSource.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/web/Delegates.hpp"
#include "platform/web/Download.hpp"
#include "platform/web/UserContentController.hpp"
#include "platform/web/WebFrame.hpp"
#include "platform/web/WebView.hpp"
#include "platform/web/WebsiteDataStore.hpp"

#include <filesystem>
#include <mutex>
#include <variant>

namespace platform::web::detail {

namespace {

// The hop counter is raised before it is compared, so the 16th redirect is still followed and the
// 17th ends the load with httpTooManyRedirects.
constexpr int kMaximumRedirects = 16;
constexpr const char* kDefaultUserAgent = "Mozilla/5.0 (Macintosh) Scribora web view";

// Guards trustedAuthorities(), which does not lock by itself: pageSession() and
// setPageTrustedCertificateAuthorities() take this lock before they touch the text.
std::mutex& trustLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::string>& trustedAuthorities() {
    static std::optional<std::string> pem;
    return pem;
}

const foundation::Logger& webViewLog() {
    static const foundation::Logger log("platform.web", "WebView");
    return log;
}

// The types a frame can display. This decides the default response policy, and child frames of
// another type are left out.
bool canShow(const std::string& mimeType) { return mimeType == "text/html" || mimeType == "text/plain"; }

// 300 and 304 are not in the list, so such an answer counts as a final response even if it carries
// a Location.
bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Whatever is not plain text is parsed as HTML, so callers rule out other types with canShow()
// first.
HTMLDocument documentOf(const std::string& mimeType, const std::string& body) {
    return mimeType == "text/plain" ? HTMLDocument::plainText(body) : HTMLDocument::parse(body);
}

// Starts a redirect's request afresh and carries over only the timeout. User-Agent and Cookie are
// filled in again by prepared() for the new host.
foundation::URLRequest requestFor(const foundation::URL& url, const foundation::URLRequest& like) {
    foundation::URLRequest request(url);
    if (like.hasTimeoutInterval()) request.setTimeoutInterval(like.timeoutInterval());
    return request;
}

// One load of a page's: the answer, or the transport failure.
using PageLoadOutcome = std::variant<foundation::HTTPResult, foundation::URLError>;

// Returns a transport failure as a value, so callers can branch on it after the wait. An HTTP
// error status is no failure here: a 404 comes back as an HTTPResult. Exceptions other than
// URLError are not caught.
runtime::Task<PageLoadOutcome> loadForPage(foundation::URLRequest request) {
    try {
        const foundation::URLSession session = pageSession();
        auto transfer = session.data(std::move(request));
        foundation::HTTPResult result = co_await transfer;
        co_return PageLoadOutcome(std::move(result));
    } catch (const foundation::URLError& error) {
        co_return PageLoadOutcome(error);
    }
}

}  // namespace

// Builds a new session on each call from the authorities set at that moment, so a change is picked
// up by the next session made.
foundation::URLSession pageSession() {
    foundation::URLSessionConfiguration configuration;
    std::lock_guard lock(trustLock());
    configuration.trustedCertificateAuthorities = trustedAuthorities();
    return foundation::URLSession(configuration);
}

void setPageTrustedCertificateAuthorities(std::optional<std::string> pem) {
    std::lock_guard lock(trustLock());
    trustedAuthorities() = std::move(pem);
}

// Ends everything tied to the current document without telling the delegate. Downloads are left
// alone, as they do not depend on the document that started them.
void WebPage::stopLoadsAndScripts() {
    if (active_) active_->task.cancel();
    active_.reset();
    for (auto& task : documentTasks_) task.cancel();
    documentTasks_.clear();
    if (mainFrame_) mainFrame_->stopScripting();
    mainFrame_.reset();
}

void WebPage::detach() {
    // Cleared first, so code that runs during the teardown finds no view and therefore no delegate
    // to call.
    view_ = nullptr;
    stopLoadsAndScripts();
    // Drops only the page's own references. A running runDownload() has its own shared pointer and
    // goes on.
    downloads_.clear();
}

std::string WebPage::userAgent() const {
    if (view_ && view_->customUserAgent) return *view_->customUserAgent;
    return kDefaultUserAgent;
}

// Adds what the page contributes to a request. A User-Agent already present is kept, whereas a
// Cookie already present is replaced when the store has cookies for the host. Without a view no
// cookies are added.
foundation::URLRequest WebPage::prepared(foundation::URLRequest request) const {
    if (!request.value("User-Agent")) request.setValue(userAgent(), "User-Agent");
    if (view_ && request.url().host()) {
        const std::string cookies = view_->configuration().websiteDataStore->cookieHeader(*request.url().host());
        if (!cookies.empty()) request.setValue(cookies, "Cookie");
    }
    return request;
}

// Files the cookie under the response's own host. runNavigation() calls this on every hop, so a
// redirecting host's cookie stays with that host.
void WebPage::storeCookies(const foundation::HTTPURLResponse& response) {
    if (!view_ || !response.url().host()) return;
    if (const auto cookie = response.value("Set-Cookie")) {
        view_->configuration().websiteDataStore->setCookie(*response.url().host(), *cookie);
    }
}

// Asks the policy, then starts the load or turns it into a download. The number is assigned before
// the answer, which may come during this call, so the delegate can hear of a navigation before the
// caller has its number. On cancel nothing is reported and a load already running goes on, since
// only start() supersedes it.
Navigation WebPage::load(foundation::URLRequest request, NavigationType type, const std::optional<FrameInfo>& source) {
    const Navigation navigation{nextNavigation_++};
    NavigationAction action;
    action.request = request;
    action.navigationType = type;
    // Without a source, the requested address is described as a main frame and serves as both
    // source and target.
    action.sourceFrame = source ? *source : FrameInfo{true, request, SecurityOrigin::of(request.url())};
    action.targetFrame = FrameInfo{true, request, SecurityOrigin::of(request.url())};
    std::weak_ptr<WebPage> weak = weak_from_this();
    decideAction(action, [weak, navigation, request, action](NavigationActionPolicy policy) {
        // The delegate may answer long after the page was detached or destroyed.
        auto self = weak.lock();
        if (!self || !self->view_) return;
        if (policy == NavigationActionPolicy::allow) {
            self->start(navigation, request, std::nullopt, std::nullopt);
        } else if (policy == NavigationActionPolicy::download) {
            self->startDownload(request, std::nullopt, std::nullopt, [&](Download& download) {
                if (auto* delegate = self->view_->navigationDelegate.get())
                    delegate->navigationActionDidBecomeDownload(*self->view_, action, download);
            });
        }
    });
    return navigation;
}

// Asks no policy: the text is started at once and committed under baseURL, which also determines
// the document's origin.
Navigation WebPage::loadHTML(const std::string& html, const foundation::URL& baseURL) {
    const Navigation navigation{nextNavigation_++};
    start(navigation, foundation::URLRequest(baseURL), html, baseURL);
    return navigation;
}

// Calls `then` at most once. Without a delegate the answer is allow and comes before this returns;
// with one it comes whenever the delegate replies, so `then` must not refer to locals of its
// caller.
void WebPage::decideAction(const NavigationAction& action, std::function<void(NavigationActionPolicy)> then) {
    auto* delegate = view_ ? view_->navigationDelegate.get() : nullptr;
    if (!delegate) {
        then(NavigationActionPolicy::allow);
        return;
    }
    // Shared, so that all copies of the callback agree on whether an answer has been given.
    auto decided = std::make_shared<bool>(false);
    delegate->decidePolicyForNavigationAction(*view_, action, [decided, then = std::move(then)](NavigationActionPolicy policy) {
        if (*decided) return;
        *decided = true;
        then(policy);
    });
}

// Cancels the running navigation and reports it as cancelled, through didFail if its document was
// committed and didFailProvisionalNavigation if not. stopLoading() and stopLoadsAndScripts()
// cancel without a report.
void WebPage::supersedeActive() {
    if (!active_) return;
    // Taken out before the delegate is called, so a nested call cannot report the same navigation
    // twice.
    ActiveNavigation superseded = std::move(*active_);
    active_.reset();
    superseded.task.cancel();
    if (!view_) return;
    auto* delegate = view_->navigationDelegate.get();
    if (!delegate) return;
    const foundation::URLError cancelled(foundation::URLError::Code::cancelled);
    if (superseded.committed) {
        delegate->didFail(*view_, superseded.navigation, cancelled);
    } else {
        delegate->didFailProvisionalNavigation(*view_, superseded.navigation, cancelled);
    }
}

// Makes `navigation` the active one and spawns its work. `html` and `htmlBaseURL` come together
// for supplied text and are both empty for a network load.
void WebPage::start(Navigation navigation, foundation::URLRequest request, std::optional<std::string> html,
                    std::optional<foundation::URL> htmlBaseURL) {
    supersedeActive();
    // The delegate may have detached the view while hearing of the cancelled load.
    if (!view_) return;
    // Recorded with an empty task before the delegate hears of the start, so the check below can
    // tell whether the delegate stopped or replaced this load in its callback.
    active_ = ActiveNavigation{navigation, false, {}};
    if (auto* delegate = view_->navigationDelegate.get()) delegate->didStartProvisionalNavigation(*view_, navigation);
    if (!isActive(navigation)) return;
    active_->task = runtime::spawn(runtime::Executor::main(), [weak = weak_from_this(), navigation, request, html, htmlBaseURL] {
        return runNavigation(weak, navigation, request, html, htmlBaseURL);
    });
}

// Leaves the committed document and its scripts in place.
void WebPage::stopLoading() {
    if (!active_) return;
    active_->task.cancel();
    active_.reset();
}

// Turns the callback of decideAction() into something a coroutine can wait for. A page that is
// already gone counts as cancel.
runtime::Task<NavigationActionPolicy> WebPage::awaitActionDecision(std::weak_ptr<WebPage> weak, NavigationAction action) {
    auto self = weak.lock();
    if (!self) co_return NavigationActionPolicy::cancel;
    // Shared because the delegate may keep the callback after this coroutine has ended.
    auto answer = std::make_shared<NavigationActionPolicy>(NavigationActionPolicy::cancel);
    runtime::CompletionSource done;
    self->decideAction(action, [answer, done](NavigationActionPolicy policy) {
        *answer = policy;
        done.complete();
    });
    // Released before the wait, so an unanswered question does not keep the page alive.
    self.reset();
    auto wait = done.task();
    co_await wait;
    co_return *answer;
}

// Without a delegate, text/html is allowed and application/zip becomes a download. The once-only
// flag is needed here too, because this question does not pass through decideAction().
runtime::Task<NavigationResponsePolicy> WebPage::awaitResponseDecision(std::weak_ptr<WebPage> weak,
                                                                       NavigationResponse response) {
    auto self = weak.lock();
    auto* delegate = self && self->view_ ? self->view_->navigationDelegate.get() : nullptr;
    if (!delegate) co_return response.canShowMIMEType ? NavigationResponsePolicy::allow : NavigationResponsePolicy::download;
    auto answer = std::make_shared<NavigationResponsePolicy>(NavigationResponsePolicy::cancel);
    auto decided = std::make_shared<bool>(false);
    runtime::CompletionSource done;
    delegate->decidePolicyForNavigationResponse(*self->view_, response, [answer, decided, done](NavigationResponsePolicy policy) {
        if (*decided) return;
        *decided = true;
        *answer = policy;
        done.complete();
    });
    self.reset();
    auto wait = done.task();
    co_await wait;
    co_return *answer;
}

// Carries one navigation from request to finished document. Each turn of the loop is one hop:
// prepare, load, store cookies, then either follow a redirect or settle the response and commit.
// When the navigation is no longer active, the coroutine leaves without a callback.
runtime::Task<void> WebPage::runNavigation(std::weak_ptr<WebPage> weak, Navigation navigation,
                                           foundation::URLRequest request, std::optional<std::string> html,
                                           std::optional<foundation::URL> htmlBaseURL) {
    // Supplied text involves no request and no response, so it is committed directly.
    if (html) {
        auto self = weak.lock();
        if (!self || !self->isActive(navigation)) co_return;
        self->commit(navigation, *htmlBaseURL, HTMLDocument::parse(*html));
        auto document = runDocument(weak, self->mainFrame_, navigation);
        self.reset();
        co_await document;
        co_return;
    }
    int hops = 0;
    while (true) {
        {
            auto self = weak.lock();
            if (!self || !self->isActive(navigation)) co_return;
            // The loop follows redirects itself, so that each hop gets its own policy question,
            // its own cookies and a place in the count.
            request.setFollowsRedirects(false);
            request = self->prepared(std::move(request));
        }
        auto load = loadForPage(request);
        PageLoadOutcome outcome = co_await load;
        // The navigation may have been stopped or replaced during the transfer; the outcome is
        // then dropped.
        auto self = weak.lock();
        if (!self || !self->isActive(navigation) || !self->view_) co_return;
        if (const auto* failure = std::get_if<foundation::URLError>(&outcome)) {
            self->endActive();
            if (auto* delegate = self->view_->navigationDelegate.get())
                delegate->didFailProvisionalNavigation(*self->view_, navigation, *failure);
            co_return;
        }
        const foundation::HTTPResult result = std::get<foundation::HTTPResult>(std::move(outcome));
        // Stored before the redirect is handled, so a cookie set by a redirecting answer is
        // available to the next hop.
        self->storeCookies(result.response);
        const int status = result.response.statusCode();
        const auto location = result.response.value("Location");
        // A redirect status without a Location is handled as an ordinary response.
        if (isRedirect(status) && location) {
            // Location may be relative, so it is resolved against this hop's address, not the
            // first one.
            const auto target = foundation::URL::parse(*location, request.url());
            std::optional<foundation::URLError> refused;
            if (!target || !target->isHTTP()) refused = foundation::URLError(foundation::URLError::Code::redirectToNonExistentLocation);
            // Checked last, so the hop limit takes precedence when the target is unusable as well.
            if (++hops > kMaximumRedirects) refused = foundation::URLError(foundation::URLError::Code::httpTooManyRedirects);
            if (refused) {
                self->endActive();
                if (auto* delegate = self->view_->navigationDelegate.get())
                    delegate->didFailProvisionalNavigation(*self->view_, navigation, *refused);
                co_return;
            }
            foundation::URLRequest next = requestFor(*target, request);
            NavigationAction action{next, NavigationType::other, FrameInfo{true, request, SecurityOrigin::of(request.url())},
                                    FrameInfo{true, next, SecurityOrigin::of(*target)}, false};
            self.reset();
            auto decision = awaitActionDecision(weak, action);
            const NavigationActionPolicy policy = co_await decision;
            self = weak.lock();
            if (!self || !self->isActive(navigation) || !self->view_) co_return;
            if (policy != NavigationActionPolicy::allow) {
                // A hop the policy refuses ends the load without a callback.
                self->endActive();
                if (policy == NavigationActionPolicy::download) {
                    self->startDownload(next, std::nullopt, std::nullopt, [&](Download& download) {
                        if (auto* delegate = self->view_->navigationDelegate.get())
                            delegate->navigationActionDidBecomeDownload(*self->view_, action, download);
                    });
                }
                co_return;
            }
            // `next` has no User-Agent or Cookie yet; the top of the loop adds them for the new
            // host.
            request = next;
            continue;
        }
        NavigationResponse response{result.response, true, false};
        // Set before the question is asked, because the default answer depends on it.
        response.canShowMIMEType = canShow(response.mimeType());
        self.reset();
        auto decision = awaitResponseDecision(weak, response);
        const NavigationResponsePolicy policy = co_await decision;
        self = weak.lock();
        if (!self || !self->isActive(navigation) || !self->view_) co_return;
        if (policy == NavigationResponsePolicy::download) {
            self->endActive();
            // The body has already arrived, so it is passed along and runDownload() does not fetch
            // it again.
            self->startDownload(request, result, response.suggestedFilename(), [&](Download& download) {
                if (auto* delegate = self->view_->navigationDelegate.get())
                    delegate->navigationResponseDidBecomeDownload(*self->view_, response, download);
            });
            co_return;
        }
        // Allowing a type that cannot be shown, such as image/png, has the effect of cancel: the
        // load ends without a callback and the previous document stays.
        if (policy == NavigationResponsePolicy::cancel || !response.canShowMIMEType) {
            self->endActive();
            co_return;
        }
        // Uses the response's address, which becomes the document's base address and origin.
        self->commit(navigation, result.response.url(), documentOf(response.mimeType(), result.data));
        auto document = runDocument(weak, self->mainFrame_, navigation);
        self.reset();
        co_await document;
        co_return;
    }
}

// Needs a view, since the handler names come from its configuration. They are read once, so a
// handler added later is visible only in frames made afterwards.
std::shared_ptr<WebFrame> WebPage::makeFrame(const foundation::URL& url, bool isMainFrame, HTMLDocument document) {
    auto frame = std::make_shared<WebFrame>(weak_from_this(), FrameInfo{isMainFrame, foundation::URLRequest(url), SecurityOrigin::of(url)},
                                            url, std::move(document));
    // Has to follow make_shared, because startScripting() calls shared_from_this().
    frame->startScripting(view_->configuration().userContentController->handlerNames());
    return frame;
}

// Replaces the current document and needs both an active navigation and a view. The old frame's
// scripts stop before the new frame is made, so two main documents never run side by side, and
// didCommit comes last, when the new frame is in place.
void WebPage::commit(Navigation navigation, const foundation::URL& url, HTMLDocument document) {
    // From here on a superseded load is reported by didFail.
    active_->committed = true;
    for (auto& task : documentTasks_) task.cancel();
    documentTasks_.clear();
    if (mainFrame_) mainFrame_->stopScripting();
    mainFrame_ = makeFrame(url, true, std::move(document));
    view_->setNeedsDisplay(true);
    if (auto* delegate = view_->navigationDelegate.get()) delegate->didCommit(*view_, navigation);
}

// Runs a frame's scripts in document order, then loads its child frames one by one, each with its
// own scripts and children before the next. `frame` is held through the waits, but run() does
// nothing once its scripting has stopped.
runtime::Task<void> WebPage::runDocument(std::weak_ptr<WebPage> weak, std::shared_ptr<WebFrame> frame,
                                         std::optional<Navigation> navigation) {
    // Without a navigation, it is enough that the page and its view still exist.
    const auto stillCurrent = [&](const std::shared_ptr<WebPage>& self) {
        return self && self->view_ && (!navigation || self->isActive(*navigation));
    };
    const auto scripts = frame->document().scripts;
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        const auto& script = scripts[index];
        if (!script.source) {
            // Checked before every inline script, since an earlier script may have started another
            // load.
            if (!stillCurrent(weak.lock())) co_return;
            frame->run(script.text, frame->url().absoluteString());
            continue;
        }
        const auto address = foundation::URL::parse(*script.source, frame->url());
        if (!address) continue;
        foundation::URLRequest request(*address);
        if (auto self = weak.lock()) request = self->prepared(std::move(request));
        auto load = loadForPage(request);
        // Awaited before moving on, so a later script, inline or not, cannot run ahead of this
        // one.
        PageLoadOutcome outcome = co_await load;
        auto self = weak.lock();
        if (!stillCurrent(self)) co_return;
        if (const auto* failure = std::get_if<foundation::URLError>(&outcome)) {
            // The main document could not be completed: the load fails after its commit.
            if (navigation && frame->info().isMainFrame) {
                self->endActive();
                if (auto* delegate = self->view_->navigationDelegate.get()) delegate->didFail(*self->view_, *navigation, *failure);
                co_return;
            }
            // In a child frame a script that cannot be loaded is skipped.
            continue;
        }
        const auto& result = std::get<foundation::HTTPResult>(outcome);
        // An error status does not fail the load: a script answered with 404 is skipped and the
        // document goes on.
        if (result.response.statusCode() < 400) frame->run(result.data, address->absoluteString());
    }
    for (const auto& source : frame->document().frameSources) {
        const auto address = foundation::URL::parse(source, frame->url());
        // Sources that are not HTTP addresses are passed over without asking the policy.
        if (!address || !address->isHTTP()) continue;
        foundation::URLRequest request(*address);
        NavigationAction action{request, NavigationType::other, frame->info(), FrameInfo{false, request, SecurityOrigin::of(*address)}, false};
        auto decision = awaitActionDecision(weak, action);
        // Download counts as a refusal here: the child frame is left out.
        if (co_await decision != NavigationActionPolicy::allow) continue;
        if (auto self = weak.lock(); stillCurrent(self)) {
            request = self->prepared(std::move(request));
        } else {
            co_return;
        }
        auto load = loadForPage(request);
        PageLoadOutcome outcome = co_await load;
        auto self = weak.lock();
        if (!stillCurrent(self)) co_return;
        const auto* result = std::get_if<foundation::HTTPResult>(&outcome);
        // A child frame that cannot be loaded does not fail the page.
        if (!result) continue;
        self->storeCookies(result->response);
        NavigationResponse response{result->response, false, false};
        // No response policy is asked for child frames; the type alone decides.
        if (!canShow(response.mimeType())) continue;
        auto child = self->makeFrame(result->response.url(), false, documentOf(response.mimeType(), result->data));
        // Attached before its document runs, so stopping the parent's scripts stops the child's
        // too.
        frame->children.push_back(child);
        self.reset();
        auto childDocument = runDocument(weak, child, navigation);
        co_await childDocument;
    }
    // Child frames end here. The main frame arrives only after its children have been awaited, so
    // didFinish stands for the whole tree.
    if (!navigation || !frame->info().isMainFrame) co_return;
    auto self = weak.lock();
    if (!stillCurrent(self)) co_return;
    self->endActive();
    if (auto* delegate = self->view_->navigationDelegate.get()) delegate->didFinish(*self->view_, *navigation);
}

// Serves location changes and reloads made by scripts. An address that cannot be resolved against
// the frame's own is ignored.
void WebPage::navigateFrom(WebFrame& frame, const std::string& url, NavigationType type) {
    const auto target = foundation::URL::parse(url, frame.url());
    if (!target || !view_) return;
    if (!frame.info().isMainFrame) {
        // A child frame's own navigation is asked for, but child frames
        // stay on their first document.
        foundation::URLRequest request(*target);
        NavigationAction action{request, type, frame.info(), FrameInfo{false, request, SecurityOrigin::of(*target)}, false};
        decideAction(action, [](NavigationActionPolicy) {});
        return;
    }
    load(foundation::URLRequest(*target), type, frame.info());
}

// Asks the policy about a link, then downloads it, offers it to the UI delegate as a new window or
// starts it in this page.
void WebPage::activateLink(WebFrame& frame, const PageLink& link) {
    const auto target = foundation::URL::parse(link.href, frame.url());
    if (!target || !view_) return;
    foundation::URLRequest request(*target);
    NavigationAction action;
    action.request = request;
    action.navigationType = NavigationType::linkActivated;
    action.sourceFrame = frame.info();
    action.shouldPerformDownload = link.download.has_value();
    const bool newWindow = link.target == "_blank";
    // A missing target frame is how the delegate can tell that the link asks for a new window.
    if (!newWindow) action.targetFrame = FrameInfo{frame.info().isMainFrame, request, SecurityOrigin::of(*target)};
    std::optional<std::string> suggested;
    // An empty download value still marks the link as a download but names no file, so the
    // response's suggested name is used later.
    if (link.download && !link.download->empty()) suggested = link.download;
    std::weak_ptr<WebPage> weak = weak_from_this();
    decideAction(action, [weak, action, newWindow, suggested](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (!self || !self->view_) return;
        if (policy == NavigationActionPolicy::download) {
            self->startDownload(action.request, std::nullopt, suggested, [&](Download& download) {
                if (auto* delegate = self->view_->navigationDelegate.get())
                    delegate->navigationActionDidBecomeDownload(*self->view_, action, download);
            });
            return;
        }
        if (policy != NavigationActionPolicy::allow) return;
        if (newWindow) {
            if (auto* ui = self->view_->uiDelegate.get()) ui->createWebView(*self->view_, self->view_->configuration(), action, {});
            return;
        }
        // Goes straight to start(), because load() would ask the policy a second time.
        const Navigation navigation{self->nextNavigation_++};
        self->start(navigation, action.request, std::nullopt, std::nullopt);
    });
}

// Needs both the preference and a UI delegate, and asks no navigation policy. A _blank link does
// not depend on this preference.
void WebPage::openWindowFrom(WebFrame& frame, const std::string& url) {
    if (!view_ || !view_->configuration().preferences.javaScriptCanOpenWindowsAutomatically) return;
    auto* ui = view_->uiDelegate.get();
    if (!ui) return;
    const auto target = foundation::URL::parse(url, frame.url());
    if (!target) return;
    NavigationAction action;
    action.request = foundation::URLRequest(*target);
    action.navigationType = NavigationType::other;
    action.sourceFrame = frame.info();
    ui->createWebView(*view_, view_->configuration(), action, {});
}

// Lets the UI delegate choose files and reports them as a 'change' event on the frame's document.
// For the input "photo" and the file /tmp/a.png, the detail has the id "photo" and the files
// ["a.png"]. With no delegate or no choice the list is empty.
void WebPage::chooseFile(WebFrame& frame, const std::string& inputID, const FileInput& input) {
    if (!view_) return;
    auto* ui = view_->uiDelegate.get();
    // The panel can outlast the document, so the frame is held weakly and a late choice is
    // dropped.
    std::weak_ptr<WebFrame> weakFrame = frame.shared_from_this();
    const auto deliver = [weakFrame, inputID](const std::optional<std::vector<foundation::URL>>& files) {
        auto held = weakFrame.lock();
        if (!held) return;
        foundation::json::Json names = foundation::json::Json::array();
        if (files) {
            // Scripts get the last path component only, not the folder.
            for (const auto& file : *files) names.push_back(file.lastPathComponent());
        }
        const foundation::json::Json detail = {{"id", inputID}, {"files", names}};
        // The JSON text is used as a JavaScript literal, so quotes in an id or a file name arrive
        // escaped.
        held->run("document.dispatchEvent(new CustomEvent('change', {detail: " + detail.dump() + "}));", "file-input");
    };
    if (!ui) {
        deliver(std::nullopt);
        return;
    }
    ui->runOpenPanel(*view_, OpenPanelParameters{input.multiple, false}, frame.info(), deliver);
}

void WebPage::alert(WebFrame& frame, const std::string& message) {
    auto* ui = view_ ? view_->uiDelegate.get() : nullptr;
    if (ui) ui->runJavaScriptAlertPanel(*view_, message, frame.info(), [] {});
}

bool WebPage::confirm(WebFrame& frame, const std::string& message) {
    auto* ui = view_ ? view_->uiDelegate.get() : nullptr;
    if (!ui) return false;
    // False until the delegate replies, and read as soon as its call returns. Shared, so a reply
    // after that still has a valid place to write to.
    auto answer = std::make_shared<bool>(false);
    ui->runJavaScriptConfirmPanel(*view_, message, frame.info(), [answer](bool chosen) { *answer = chosen; });
    return *answer;
}

void WebPage::post(WebFrame& frame, const std::string& handlerName, const std::string& body) {
    if (!view_) return;
    std::weak_ptr<UserContentController> controller = view_->configuration().userContentController;
    ScriptMessage message{handlerName, body, frame.info()};
    // Delivered in a later turn, so the handler does not run inside the script's own call. It is
    // looked up only then: a handler removed meanwhile gets nothing, and one that took over the
    // name gets the message.
    runtime::Executor::main().post([weak = weak_from_this(), controller, message] {
        auto self = weak.lock();
        auto held = controller.lock();
        if (!self || !self->view_ || !held) return;
        if (auto* handler = held->handler(message.name)) handler->userContentController(*held, message);
    });
}

// Runs in a later turn, in whichever document is current then. If the page or its view is gone by
// that time, `completion` is not called.
void WebPage::evaluateJavaScript(const std::string& script, std::function<void(const JavaScriptResult&)> completion) {
    runtime::Executor::main().post([weak = weak_from_this(), script, completion = std::move(completion)] {
        auto self = weak.lock();
        if (!self || !self->view_) return;
        if (!self->mainFrame_) {
            if (completion) completion({std::nullopt, "no document"});
            return;
        }
        const auto result = self->mainFrame_->evaluate(script);
        if (completion) completion(result);
    });
}

// Stops the document at once but tells the delegate in a later turn, after the caller has
// returned.
void WebPage::terminateContentProcess() {
    stopLoadsAndScripts();
    runtime::Executor::main().post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->view_) return;
        if (auto* delegate = self->view_->navigationDelegate.get()) delegate->webContentProcessDidTerminate(*self->view_);
    });
}

// `result` is given when the response has already arrived; without it runDownload() sends the
// request itself.
void WebPage::startDownload(const foundation::URLRequest& request, std::optional<foundation::HTTPResult> result,
                            std::optional<std::string> suggestedFilename, const std::function<void(Download&)>& announce) {
    auto download = std::make_shared<Download>(request);
    downloads_.push_back(download);
    // Comes before the task is spawned, so the receiver can set the download's delegate in time.
    // Without one, runDownload() ends without writing anything.
    announce(*download);
    // The task ends by itself; the download is kept in `downloads_` until then.
    (void)runtime::spawn(runtime::Executor::main(), [weak = weak_from_this(), download, result, suggestedFilename] {
        return runDownload(weak, download, result, suggestedFilename);
    });
}

// Fetches the body if needed, asks the delegate for a destination and writes the file. It holds
// the download strongly but the page weakly, so it can finish after the page is gone.
runtime::Task<void> WebPage::runDownload(std::weak_ptr<WebPage> weak, std::shared_ptr<Download> download,
                                         std::optional<foundation::HTTPResult> result,
                                         std::optional<std::string> suggestedFilename) {
    // Every exit has to call this, or the page would keep the finished download in its list.
    const auto finish = [&weak, &download] {
        if (auto self = weak.lock()) std::erase(self->downloads_, download);
    };
    if (!result) {
        foundation::URLRequest request = download->originalRequest();
        if (auto self = weak.lock()) request = self->prepared(std::move(request));
        auto load = loadForPage(request);
        PageLoadOutcome outcome = co_await load;
        if (const auto* error = std::get_if<foundation::URLError>(&outcome)) {
            // A cancelled download reports no failure.
            if (auto* delegate = download->delegate.get(); delegate && !download->isCancelled())
                delegate->didFailWithError(*download, *error, std::nullopt);
            finish();
            co_return;
        }
        result = std::get<foundation::HTTPResult>(std::move(outcome));
    }
    auto* delegate = download->delegate.get();
    if (!delegate || download->isCancelled()) {
        finish();
        co_return;
    }
    NavigationResponse response{result->response, true, false};
    std::string name = suggestedFilename.value_or(response.suggestedFilename());
    // The name must be a single path component: "../a.txt" contains a slash, so the response's own
    // suggestion replaces it.
    if (name.find('/') != std::string::npos || name == "." || name == "..") name = response.suggestedFilename();
    auto destination = std::make_shared<std::optional<foundation::URL>>();
    runtime::CompletionSource decided;
    delegate->decideDestination(*download, result->response, name, [destination, decided](std::optional<foundation::URL> url) {
        *destination = std::move(url);
        decided.complete();
    });
    auto wait = decided.task();
    co_await wait;
    // Read again, because the delegate may have gone while the destination was being chosen.
    delegate = download->delegate.get();
    // No destination means the delegate declined; the download then ends without a callback.
    if (!*destination || download->isCancelled() || !delegate) {
        finish();
        co_return;
    }
    try {
        // Thrown so that an address outside the file system ends in the same failure report as a
        // failed write.
        if (!(*destination)->isFileURL()) throw std::runtime_error("not a file address");
        foundation::atomicWriteFile(std::filesystem::path((*destination)->path()), result->data);
    } catch (const std::exception&) {
        webViewLog().error("a download could not be written");
        delegate->didFailWithError(*download, foundation::URLError(foundation::URLError::Code::cannotLoadFromNetwork, std::nullopt, "the file could not be written"), std::nullopt);
        finish();
        co_return;
    }
    delegate->downloadDidFinish(*download);
    finish();
}

}  // namespace platform::web::detail
