/*
 * Fans log entries out to in-memory captures. The constructor puts the object on a shared list,
 * the destructor takes it off, and deliver copies an entry into whatever is on the list. The list
 * mutex is taken before a capture's own mutex, and no method here takes them the other way round,
 * which rules out a deadlock.
 */
#include "platform/foundation/LogCapture.hpp"

#include <algorithm>

namespace platform::foundation {

namespace {

// Delivery holds this lock, so a capture cannot be destroyed while it receives.
std::mutex capturesMutex;
std::vector<LogCapture*> liveCaptures;

}  // namespace

LogCapture::LogCapture() {
    std::lock_guard lock(capturesMutex);
    liveCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(capturesMutex);
    std::erase(liveCaptures, this);
}

// Returns a copy, so the caller can walk it unlocked while other threads keep delivering.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.message);
    return result;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void LogCapture::deliver(const LogEntry& entry) {
    std::lock_guard lock(capturesMutex);
    for (auto* capture : liveCaptures) {
        std::lock_guard captureLock(capture->mutex_);
        capture->entries_.push_back(entry);
    }
}

}  // namespace platform::foundation
