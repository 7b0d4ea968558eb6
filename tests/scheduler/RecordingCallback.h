// A scheduled callback that reports what happens to it: how often it ran, on which thread, and its deletion.
#pragma once

#include "vkcutilsCallback.h"

#include <atomic>
#include <functional>
#include <thread>

struct CallbackRecord {
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    std::atomic<std::thread::id> runThread{};
    // Runs inside execute, on the thread that runs the callback.
    std::function<void()> onRun;
};

class RecordingCallback : public vkc::utils::Callback {
public:
    explicit RecordingCallback(CallbackRecord* record) : _record(record) {}
    ~RecordingCallback() override { _record->deletions.fetch_add(1); }

    void execute() override {
        _record->runThread.store(std::this_thread::get_id());
        _record->runs.fetch_add(1);
        if (_record->onRun)
            _record->onRun();
    }
    vkc::utils::Callback* clone() const override { return new RecordingCallback(_record); }

private:
    CallbackRecord* _record;
};
