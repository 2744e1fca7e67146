/*
 * Each callback becomes one line of text, which add() stores under the mutex before it wakes the
 * waiting threads. A test can so block in waitFor() while the watch reports from its own thread.
 * Readers take the same mutex; the prefix search and the printout then work on a copy, so they do
 * not hold up reporting.
 */
#pragma once
// What a pad watch told its listener, as lines, for tests to wait on.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "pad/module/pad_module.h"

namespace padtest {

class ListenerLog final : public vq::PadListener {
public:
    void padConnected(int pad, const std::string& name) override { add("connected " + std::to_string(pad) + " " + name); }
    void padButton(int pad, vq::PadButton button, bool down) override {
        add((down ? "down " : "up ") + std::to_string(pad) + " " + std::string(vq::padButtonName(button)));
    }
    void padDisconnected(int pad) override { add("gone " + std::to_string(pad)); }
    void padProblem(const std::string& line) override { add("problem " + line); }

    // Waits until `line` has been logged `count` times, or five seconds.
    bool waitFor(const std::string& line, int count = 1) {
        std::unique_lock lock(mutex_);
        // Lines logged before the call count too. The predicate runs with the mutex held, hence
        // countLocked(): count() would lock the same mutex again.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return countLocked(line) >= count; });
    }
    int count(const std::string& line) {
        std::lock_guard lock(mutex_);
        return countLocked(line);
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& l : lines())
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }
    std::string text() {
        std::ostringstream out;
        for (const std::string& l : lines()) out << "  " << l << "\n";
        return out.str();
    }

private:
    void add(std::string line) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
        }
        // Notified once the inner block has let go of the mutex, so a woken thread need not wait
        // for this one.
        changed_.notify_all();
    }
    // The caller holds mutex_. Whole lines are compared, so "gone 1" does not match "gone 10".
    int countLocked(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines_) n += l == line;
        return n;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

}  // namespace padtest
