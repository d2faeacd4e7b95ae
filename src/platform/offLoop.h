#pragma once
// Work that takes long and needs nothing of the event loop (reading a page of megabytes takes up
// to a second, writing a long file waits for the disk) runs on a worker thread, so that the loop,
// which releases the final bids, never waits for it; its result comes back to the loop as an
// event. Such work must touch nothing that the loop uses (the database, windows, the
// application's settings): what it needs is handed in by value.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace offLoop
{

// Runs `work` on a worker thread, then `done` on the event loop, unless `context` is gone by then.
// `done` and whatever it holds never leave the loop.
void run(QObject *context, std::function<void()> work, std::function<void()> done);

// Tests: while held, work handed to the workers waits before it starts; heldWork counts it.
void holdWorkers(bool held);
int heldWork();

// The same, handing `work`'s result to `done`.
template <class Result>
void run(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    auto result = std::make_shared<std::optional<Result>>();
    run(
        context, [result, work = std::move(work)] { result->emplace(work()); },
        [result, done = std::move(done)] { done(std::move(**result)); });
}

} // namespace offLoop
