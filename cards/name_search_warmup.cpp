/*
 * Computes name keys on a background thread so that the first pinyin search finds them ready. The
 * thread runs LoadHanTables, then MakeNameKeys for each name, into m_keys, which only that thread
 * touches until HandOver or the destructor joins it. Done publishes completion with a release
 * store matched by an acquire load. NamesWithoutKeys supplies the names a cache still lacks.
 */
#include "cards/name_search_warmup.h"

#include "cards/han_chars.h"

#include <new>
#include <unordered_set>

namespace varokin::cards {

NameSearchWarmup::NameSearchWarmup(std::vector<std::string> names)
    : m_thread([this, names = std::move(names)]() mutable {
          try {
              LoadHanTables();
              m_keys.reserve(names.size());
              for (std::string& name : names) {
                  NameKeys keys = MakeNameKeys(name);
                  m_keys.emplace(std::move(name), std::move(keys));
              }
          } catch (const std::bad_alloc&) {
              // Only a head start is lost: the search works the keys out when it needs them.
              m_keys.clear();
          }
          // Runs after the catch too, so Done becomes true even when the keys were dropped.
          m_done.store(true, std::memory_order_release);
      }) {}

NameSearchWarmup::~NameSearchWarmup() {
    if (m_thread.joinable())
        m_thread.join();
}

void NameSearchWarmup::HandOver(NameKeyCache& cache) {
    // Joining first means the thread no longer writes m_keys when it is moved.
    if (m_thread.joinable())
        m_thread.join();
    cache.Adopt(std::move(m_keys));
    // Leaves the moved-from map empty, so a second HandOver adopts nothing.
    m_keys.clear();
}

std::vector<std::string> NamesWithoutKeys(const CardBook& book, const NameKeyCache& cache) {
    std::vector<std::string> names;
    // Views point into the book's names and stay valid only while the book is unchanged during
    // this call.
    std::unordered_set<std::string_view> seen;
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        for (const auto& card : book.Group(g).Cards) {
            if (!cache.Has(card->Name) && seen.insert(card->Name).second)
                names.push_back(card->Name);
        }
    }
    return names;
}

} // namespace varokin::cards
