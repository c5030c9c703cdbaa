// A step of a pipeline that works ahead of its consumer on a thread of its own.
#pragma once

#include <functional>
#include <thread>

#include "platform/media/encoding/channel.h"

namespace vidomir {

template <typename T>
class TStage {
public:
    // Waits for room. After a stop request it drops the item instead.
    using TPush = std::function<void(T)>;
    using TProducer = std::function<void(const TPush&, std::stop_token)>;

    // The destructor stops and joins the producer.
    TStage(std::size_t capacity, TProducer producer)
        : FItems(capacity),
          FWorker([this, producer = std::move(producer)](std::stop_token stop) { Produce(producer, stop); }) {}

    // The next item; nothing at the end or on a stop request. Throws what the producer threw.
    std::optional<T> Pop(std::stop_token stop) { return FItems.Pop(stop); }

private:
    void Produce(const TProducer& producer, std::stop_token stop) {
        std::exception_ptr error;
        try {
            producer([&](T item) { FItems.Push(std::move(item), stop); }, stop);
        } catch (...) {
            error = std::current_exception();
        }
        FItems.End(std::move(error));
    }

    TChannel<T> FItems;

    // Last, so that it ends before what it uses.
    std::jthread FWorker;
};

}  // namespace vidomir
