// The program's one sound output, into which all playing streams are mixed.
#pragma once

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

namespace vidomir {

// What the output plays, in kMixFormat.
class TSoundSource {
public:
    // Adds the source's next samples to the block, which begins at that frame of the output's clock.
    // Runs on the output's thread and must not wait.
    virtual void MixInto(std::span<qint16> block, qint64 clock) = 0;

protected:
    ~TSoundSource() = default;
};

// It takes the default device, in the background, when a source comes, and lets go of it after two seconds
// without one: feeding a device with silence costs processor time. Without a device, the sources are played
// to a silent clock until the next rest, after which one may have been plugged in.
class TSoundOutput {
public:
    // Lives as long as somebody holds it.
    static std::shared_ptr<TSoundOutput> Shared();

    TSoundOutput();
    ~TSoundOutput();

    // Takes the device as if a source had come. The first time is slow, and would make that source late.
    void Prepare();

    // Adding a source twice, or removing an unknown one, does nothing. After Remove() it is not called again.
    void Add(TSoundSource& source);
    void Remove(TSoundSource& source);
    // The sources that the function adds all begin at the same frame.
    void AddTogether(const std::function<void()>& addSources);

    // The frames mixed so far.
    qint64 Clock() const { return FClock; }

private:
    void Keep(std::stop_token stop);
    bool PlayOnDevice(std::stop_token stop);
    void RunSilentClock(std::stop_token stop);
    void Mix(std::span<qint16> block);

    std::mutex FMutex;
    // Each with whether it has begun.
    std::map<TSoundSource*, bool> FSources;
    int FHolds = 0;
    // Counts down while there is no source; at 0 the output rests.
    int FBlocksUntilRest = 0;
    std::condition_variable_any FRestChanged;
    std::atomic<qint64> FClock = 0;

    // Last, so that mixing ends first.
    std::jthread FKeeper;
};

}  // namespace vidomir
