// A step of a pipeline that works ahead of its consumer on a thread of its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vidomir {

template <typename T>
class TStage {
public:
    // Waits for room. After a stop request it drops the item instead.
    using TPush = std::function<void(T)>;
    using TProducer = std::function<void(const TPush&, std::stop_token)>;

    // The destructor stops and joins the producer.
    TStage(std::size_t capacity, TProducer producer)
        : FCapacity(capacity),
          FWorker([this, producer = std::move(producer)](std::stop_token stop) { Produce(producer, stop); }) {}

    // The next item; nothing at the end or on a stop request. Throws what the producer threw.
    std::optional<T> Pop(std::stop_token stop) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, stop, [this] { return !FItems.empty() || FOver; });
        if (FError)
            std::rethrow_exception(FError);
        if (FItems.empty() || stop.stop_requested())
            return std::nullopt;
        T item = std::move(FItems.front());
        FItems.pop_front();
        FChanged.notify_all();
        return item;
    }

private:
    void Produce(const TProducer& producer, std::stop_token stop) {
        std::exception_ptr error;
        try {
            producer([&](T item) { Push(std::move(item), stop); }, stop);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(FMutex);
        FError = std::move(error);
        FOver = true;
        FChanged.notify_all();
    }

    void Push(T item, std::stop_token stop) {
        std::unique_lock lock(FMutex);
        if (!FChanged.wait(lock, stop, [this] { return FItems.size() < FCapacity; }))
            return;
        FItems.push_back(std::move(item));
        FChanged.notify_all();
    }

    const std::size_t FCapacity;

    std::mutex FMutex;
    std::condition_variable_any FChanged;
    std::deque<T> FItems;
    std::exception_ptr FError;
    bool FOver = false;

    std::jthread FWorker;
};

}  // namespace vidomir
