#include "platform/sdk/SdkScheduler.h"

#include <algorithm>
#include <array>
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
    double due;  // on the scheduler's clock
    uint64_t seq;
    SdkChannel channel;
    std::function<void()> fn;
};

// The SDK's thread. Its delays count on the run's clock, which Tick advances,
// not on the wall clock: a headless run at any speed gets its callbacks in the
// same frames. A callback already due runs at once, on the thread, as an SDK
// answers; Tick waits until every callback it made due (and what those post
// for the same moment) has run, so that the frame after it sees them all.
struct Worker {
    std::mutex mutex;
    std::condition_variable wake;  // work came due, or stop
    std::condition_variable idle;  // nothing due is left
    std::vector<WorkerItem> queue;
    std::thread thread;
    std::thread::id id;
    bool stop = false;
    bool running = false;  // a callback runs now
    double now = 0.0;
    uint64_t seq = 0;

    ~Worker() { Stop(); }

    void Start() {
        // Called with `mutex` held.
        stop = false;
        thread = std::thread([this] { Loop(); });
        id = thread.get_id();
    }

    // The next item that is due, or end. Called with `mutex` held.
    std::vector<WorkerItem>::iterator NextDue() {
        auto next = std::min_element(queue.begin(), queue.end(),
                                     [](const WorkerItem& a, const WorkerItem& b) {
                                         return a.due != b.due ? a.due < b.due : a.seq < b.seq;
                                     });
        // The same allowance as the list's.
        return next != queue.end() && next->due <= now + 1e-9 ? next : queue.end();
    }

    void Loop() {
        std::unique_lock lock(mutex);
        while (!stop) {
            auto next = NextDue();
            if (next == queue.end()) {
                idle.notify_all();
                wake.wait(lock);
                continue;
            }
            std::function<void()> fn = std::move(next->fn);
            queue.erase(next);
            running = true;
            lock.unlock();
            RunGuarded(fn);
            lock.lock();
            running = false;
        }
        idle.notify_all();
    }

    // Moves the clock to `t` and waits until nothing due by then is left.
    void AdvanceTo(double t) {
        std::unique_lock lock(mutex);
        now = t;
        if (!thread.joinable()) return;
        wake.notify_all();
        idle.wait(lock, [&] { return stop || (!running && NextDue() == queue.end()); });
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
            w.queue.push_back({w.now + delay, w.seq++, channel, std::move(fn)});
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
    double now = 0.0;
    {
        std::lock_guard lock(s.mutex);
        s.now += std::max(0.0f, dt);
        now = s.now;
    }
    // The worker first, with no lock of ours held: its callbacks may post.
    s.worker.AdvanceTo(now);
    {
        std::lock_guard lock(s.mutex);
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
    {
        std::lock_guard lock(s.worker.mutex);
        s.worker.now = 0.0;
    }
    std::lock_guard lock(s.mutex);
    s.items.clear();
    s.now = 0.0;
    for (uint64_t& g : s.generation) ++g;
}

}  // namespace platform::sdk
