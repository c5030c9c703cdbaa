#include "platform/system/bands.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/machine.h"

namespace vidomir {
namespace {

// Beyond this the bands gain little, and the threads are better left to the encoder.
constexpr int kMostThreads = 4;
// A band smaller than this costs more to hand over than it saves.
constexpr int kLeastRows = 64;

// Threads that wait for bands, shared by every caller.
class TBandWorkers {
public:
    explicit TBandWorkers(int count) {
        for (int i = 0; i < count; ++i)
            FThreads.emplace_back([this](std::stop_token stop) { Work(stop); });
    }

    void Post(std::function<void()> job) {
        {
            const std::lock_guard lock(FMutex);
            FJobs.push_back(std::move(job));
        }
        FReady.notify_one();
    }

private:
    void Work(std::stop_token stop) {
        std::unique_lock lock(FMutex);
        while (FReady.wait(lock, stop, [this] { return !FJobs.empty(); })) {
            const std::function<void()> job = std::move(FJobs.front());
            FJobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex FMutex;
    std::condition_variable_any FReady;
    std::deque<std::function<void()>> FJobs;
    // Last, so that the threads end before what they use.
    std::vector<std::jthread> FThreads;
};

}  // namespace

int BandThreads() {
    static const int count = std::clamp(UsableCores() / 2, 1, kMostThreads);
    return count;
}

void InBands(int rows, int step, const std::function<void(int top, int bottom)>& work) {
    static TBandWorkers workers(BandThreads() - 1);
    const int bands = std::clamp(rows / kLeastRows, 1, BandThreads());
    const auto edge = [&](int band) { return band == bands ? rows : rows * band / bands / step * step; };
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        workers.Post([&, band] {
            work(edge(band), edge(band + 1));
            done.count_down();
        });
    }
    work(0, edge(1));
    done.wait();
}

}  // namespace vidomir
