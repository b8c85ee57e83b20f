#include "platform/sdk/SdkScheduler.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"

namespace platform::sdk {
namespace {

using Clock = std::chrono::steady_clock;

void RunGuarded(const std::function<void()>& fn) {
    // A throwing handler must not take the frame loop or the worker down; an
    // SDK would report it and go on.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SDK callback threw: ") + e.what());
    } catch (...) {
        Debug::LogError("SDK callback threw");
    }
}

struct ListItem {
    double due;
    uint64_t seq;
    SdkChannel channel;
    uint64_t generation;
    std::function<void()> fn;
};

struct WorkerItem {
    Clock::time_point due;
    uint64_t seq;
    SdkChannel channel;
    std::function<void()> fn;
};

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<WorkerItem> queue;
    std::thread thread;
    std::thread::id id;
    bool stop = false;
    uint64_t seq = 0;

    ~Worker() { Stop(); }

    void Start() {
        // Called with `mutex` held.
        stop = false;
        thread = std::thread([this] { Loop(); });
        id = thread.get_id();
    }

    void Loop() {
        std::unique_lock lock(mutex);
        while (!stop) {
            if (queue.empty()) {
                wake.wait(lock);
                continue;
            }
            auto next = std::min_element(queue.begin(), queue.end(),
                                         [](const WorkerItem& a, const WorkerItem& b) {
                                             return a.due != b.due ? a.due < b.due : a.seq < b.seq;
                                         });
            if (next->due > Clock::now()) {
                // Copy: a Post while we wait may reallocate the queue under `next`.
                const auto due = next->due;
                wake.wait_until(lock, due);
                continue;
            }
            std::function<void()> fn = std::move(next->fn);
            queue.erase(next);
            lock.unlock();
            RunGuarded(fn);
            lock.lock();
        }
    }

    void Stop() {
        std::thread t;
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
            t = std::move(thread);
            id = {};
        }
        wake.notify_all();
        if (t.joinable()) t.join();
    }
};

struct SchedulerState {
    std::mutex mutex;
    double now = 0.0;
    uint64_t seq = 0;
    std::vector<ListItem> items;
    std::array<uint64_t, static_cast<size_t>(SdkChannel::Count)> generation{};
    Worker worker;
};

SchedulerState& State() {
    static SchedulerState s;
    return s;
}

uint64_t& GenerationOf(SchedulerState& s, SdkChannel c) {
    return s.generation[static_cast<size_t>(c)];
}

}  // namespace

void SdkScheduler::Post(SdkChannel channel, float delaySeconds, std::function<void()> fn,
                        bool onWorkerThread) {
    SchedulerState& s = State();
    const float delay = std::max(0.0f, delaySeconds);
    if (onWorkerThread) {
        Worker& w = s.worker;
        {
            std::lock_guard lock(w.mutex);
            if (!w.thread.joinable()) w.Start();
            auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(delay));
            w.queue.push_back({due, w.seq++, channel, std::move(fn)});
        }
        w.wake.notify_all();
        return;
    }
    std::lock_guard lock(s.mutex);
    s.items.push_back({s.now + delay, s.seq++, channel, GenerationOf(s, channel), std::move(fn)});
}

void SdkScheduler::Tick(float dt) {
    SchedulerState& s = State();
    std::vector<ListItem> batch;
    {
        std::lock_guard lock(s.mutex);
        s.now += std::max(0.0f, dt);
        // A small allowance so that a delay of 0.1 s lands after six frames of
        // 1/60 s and not on the seventh through rounding.
        const double limit = s.now + 1e-9;
        auto due = std::stable_partition(s.items.begin(), s.items.end(),
                                         [&](const ListItem& i) { return i.due > limit; });
        batch.assign(std::make_move_iterator(due), std::make_move_iterator(s.items.end()));
        s.items.erase(due, s.items.end());
    }
    std::sort(batch.begin(), batch.end(), [](const ListItem& a, const ListItem& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (ListItem& item : batch) {
        {
            // An earlier callback of this batch may have reset the simulator.
            std::lock_guard lock(s.mutex);
            if (GenerationOf(s, item.channel) != item.generation) continue;
        }
        RunGuarded(item.fn);
    }
}

double SdkScheduler::Now() {
    std::lock_guard lock(State().mutex);
    return State().now;
}

size_t SdkScheduler::PendingCount() {
    SchedulerState& s = State();
    size_t n = 0;
    {
        std::lock_guard lock(s.mutex);
        n += s.items.size();
    }
    std::lock_guard lock(s.worker.mutex);
    return n + s.worker.queue.size();
}

bool SdkScheduler::OnWorkerThread() {
    Worker& w = State().worker;
    std::lock_guard lock(w.mutex);
    return w.thread.joinable() && std::this_thread::get_id() == w.id;
}

void SdkScheduler::Cancel(SdkChannel channel) {
    SchedulerState& s = State();
    {
        std::lock_guard lock(s.mutex);
        ++GenerationOf(s, channel);
        std::erase_if(s.items, [&](const ListItem& i) { return i.channel == channel; });
    }
    std::lock_guard lock(s.worker.mutex);
    std::erase_if(s.worker.queue, [&](const WorkerItem& i) { return i.channel == channel; });
}

void SdkScheduler::StopWorker() {
    State().worker.Stop();
}

void SdkScheduler::Reset() {
    SchedulerState& s = State();
    s.worker.Stop();
    std::lock_guard lock(s.mutex);
    s.items.clear();
    s.now = 0.0;
    for (uint64_t& g : s.generation) ++g;
}

}  // namespace platform::sdk
