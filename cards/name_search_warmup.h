// The first search typed in pinyin needs the character tables (about 0.2 s of CPU to build) and
// the keys of every name in the book. NameSearchWarmup prepares both on a thread of its own
// while the operator is still looking at the window, and hands the keys to the book's cache
// when the first search asks for them.
#pragma once

#include "cards/card_book.h"
#include "cards/name_keys.h"

#include <atomic>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace varokin::cards {

class NameSearchWarmup {
public:
    // Starts the thread: LoadHanTables(), then the keys of each name.
    explicit NameSearchWarmup(std::vector<std::string> names);
    // Waits for the thread (it is never more than the work above).
    ~NameSearchWarmup();
    NameSearchWarmup(const NameSearchWarmup&) = delete;
    NameSearchWarmup& operator=(const NameSearchWarmup&) = delete;

    // True once the thread has finished.
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Waits for the thread if it is still at work, then moves the keys into cache (a name the
    // cache knows already keeps its entry). The second call hands over nothing.
    void HandOver(NameKeyCache& cache);

private:
    std::unordered_map<std::string, NameKeys> m_keys;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The names of the book that cache has no keys for yet, each once.
std::vector<std::string> NamesWithoutKeys(const CardBook& book, const NameKeyCache& cache);

} // namespace varokin::cards
