#pragma once
// Work a map reader hands on in batches: to a thread that starts with the first batch
// handed (a small file never needs one), and to the reader itself when it gets well
// ahead of that thread or has read to the end. A reader keeps the curves in file
// order and leaves the filling of their points to this work: on a big map the first
// write to the points' new memory costs more than reading them, and the two then go
// on side by side.
//
// A Batch is default-constructible and movable, with `bool Empty() const` and
// `void Clear()` (which keeps its storage: a batch that was worked off is used again).

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

template <class Batch>
class BatchHandoff {
public:
    // `run` works off a batch, on the thread or on the reader's own.
    explicit BatchHandoff(std::function<void(const Batch&)> run) : run_(std::move(run)) { spare_.reserve(kAhead); }
    // Stops the thread; the batches it had not begun are dropped.
    ~BatchHandoff() {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
            stop_ = true;
        }
        ready_.notify_one();
        if (worker_.joinable()) worker_.join();
    }
    BatchHandoff(const BatchHandoff&) = delete;
    BatchHandoff& operator=(const BatchHandoff&) = delete;

    // The batch being filled.
    Batch& Current() { return batch_; }

    // Hands the current batch on; the next one is a batch worked off before, emptied,
    // or a new one.
    void Hand() {
        if (!worker_.joinable() && !alone_) {
            try {
                worker_ = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                alone_ = true;
            }
        }
        if (alone_) {
            run_(batch_);
            batch_.Clear();
            return;
        }
        std::size_t waiting = 0;
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(batch_));
            waiting = queue_.size();
            if (spare_.empty()) {
                batch_ = Batch();
            } else {
                batch_ = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        ready_.notify_one();
        if (waiting > kAhead) TakeAndRun();
    }

    // Returns once every batch, the current one included, is worked off.
    void Finish() {
        if (!worker_.joinable()) {
            if (!batch_.Empty()) run_(batch_);
        } else {
            if (!batch_.Empty()) Hand();
            // The reader is done: it works off what the thread has not begun.
            while (TakeAndRun()) {
            }
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            ready_.notify_one();
            worker_.join();
            stop_ = false;
        }
        batch_.Clear();
    }

private:
    // Batches waiting beyond this many, the reader takes one itself.
    static constexpr std::size_t kAhead = 4;

    bool TakeAndRun() {
        std::unique_lock lock(mutex_);
        if (queue_.empty()) return false;
        Batch batch(std::move(queue_.front()));
        queue_.pop_front();
        lock.unlock();
        RunAndKeep(batch);
        return true;
    }

    void RunAndKeep(Batch& batch) {
        run_(batch);
        batch.Clear();
        const std::lock_guard lock(mutex_);
        if (spare_.size() < kAhead) spare_.push_back(std::move(batch));
    }

    void Work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Batch batch(std::move(queue_.front()));
            queue_.pop_front();
            lock.unlock();
            RunAndKeep(batch);
        }
    }

    std::function<void(const Batch&)> run_;
    Batch batch_;
    bool alone_ = false;  // no thread could be had: the reader works off every batch
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Batch> queue_;
    std::vector<Batch> spare_;  // worked off and emptied, for the reader to fill again
    bool stop_ = false;
    std::thread worker_;
};
