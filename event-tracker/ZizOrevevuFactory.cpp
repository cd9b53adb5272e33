#include "event-tracker/ZizOrevevuFactory.hpp"

#include "event-tracker/ConsoleOutput.hpp"

namespace ZizOrevevu {

namespace services = platform::services;

std::shared_ptr<services::EventCollectorController> ZizOrevevuFactory::makeTracker(const ZizOrevevuConfig& config) {
    printLine("ZizOrevevuFactory: Initializing tracker with the following configs: " + config.description());
    const services::CollectorNetworkOptions network{config.endpoint, config.method};
    services::CollectorTrackerOptions tracker;
    tracker.appId = config.appId;
    tracker.base64Encoding = config.base64encoding;
    tracker.sessionContext = config.sessionContext;
    tracker.platformContext = config.platformContext;
    tracker.lifecycleAutotracking = config.lifecycleAutoTracking;
    tracker.screenViewAutotracking = config.screenViewAutoTracking;
    tracker.screenContext = config.screenContext;
    tracker.applicationContext = config.applicationContext;
    tracker.exceptionAutotracking = config.exceptionAutoTracking;
    tracker.installAutotracking = config.installAutoTracking;
    tracker.userAnonymisation = config.userAnonymisation;
    tracker.logLevel = config.logLevel;
    const services::CollectorSessionOptions session{config.foregroundTimeout, config.backgroundTimeout};
    services::CollectorEmitterOptions emitter;
    emitter.bufferOption = config.bufferOption;
    emitter.byteLimitGet = config.byteLimitGet;
    emitter.byteLimitPost = config.byteLimitPost;
    emitter.threadPoolSize = config.threadPoolSize;
    auto controller = services::EventCollector::create(config.trackerNamespace, config.endpoint,
                                                       services::CollectorMethod::post,
                                                       {network, tracker, emitter, session});
    // A tracker that was not created is not announced as initialised.
    printLine(controller ? "ZizOrevevuFactory: ZizOrevevu has been initialized successfully"
                         : "ZizOrevevuFactory: ZizOrevevu could not be initialized");
    return controller;
}

}  // namespace ZizOrevevu
