// An open-addressing table of names, each held as a place in the board or in a store of its own.
// Names from a loaded board are added in batches, each slot fetched ahead of its use: the table
// of a huge board is far bigger than the caches, and waiting for every slot in turn is what costs.
#include "draw/winnerindex.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace draw {

namespace {

using Slot = std::uint64_t;

constexpr int kSizeShift = 40;
constexpr int kOwnShift = 48;
constexpr int kItemsShift = 49;
constexpr int kTagShift = 54;
constexpr Slot kAtMask = (Slot{1} << kSizeShift) - 1;  // a place below 1 TB
constexpr Slot kTagMask = ~Slot{0} << kTagShift;

std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
Slot tagOf(std::size_t hash) { return Slot{hash} & kTagMask; }
Slot bitOf(int item) { return Slot{1} << (kItemsShift + item - 1); }
std::size_t sizeOf(Slot slot) { return (slot >> kSizeShift) & 0xFF; }
bool isFree(Slot slot) { return ((slot >> kItemsShift) & 0x1F) == 0; }
bool isItem(int item) { return item >= 1 && item <= 5; }

// At most three quarters full, a power of two in size.
std::size_t slotsFor(std::size_t names) {
    std::size_t slots = 16;
    while (slots / 4 * 3 < names) slots *= 2;
    return slots;
}

}  // namespace

void WinnerIndex::Free::operator()(Slot* slots) const { std::free(slots); }

// A big table asks for huge pages: touching tens of thousands of small pages for the first time
// costs more than filling them.
std::unique_ptr<Slot[], WinnerIndex::Free> WinnerIndex::zeroed(std::size_t count) {
    constexpr std::size_t kHugePage = 2 << 20;
    const std::size_t align = count * sizeof(Slot) >= kHugePage ? kHugePage : alignof(Slot);
    const std::size_t bytes = (count * sizeof(Slot) + align - 1) / align * align;
    void* slots = std::aligned_alloc(align, bytes);
    if (!slots) throw std::bad_alloc();
    if (align == kHugePage) (void)::madvise(slots, bytes, MADV_HUGEPAGE);  // only a hint
    std::memset(slots, 0, bytes);
    return std::unique_ptr<Slot[], Free>(static_cast<Slot*>(slots));
}

void WinnerIndex::clear() {
    m_slots.reset();
    m_size = 0;
    m_used = 0;
    m_own.clear();
}

void WinnerIndex::reserve(std::size_t names) {
    // Only an empty table: growing a filled one needs the board to read its names.
    if (m_used == 0 && slotsFor(names) > m_size) {
        m_slots.reset();  // before the new one: a huge board's table is big
        m_size = slotsFor(names);
        m_slots = zeroed(m_size);
    }
}

std::string_view WinnerIndex::nameOf(Slot slot, std::string_view board) const {
    const std::size_t at = slot & kAtMask;
    if (!(slot >> kOwnShift & 1)) return board.substr(at, sizeOf(slot));
    std::uint64_t size = 0;
    std::memcpy(&size, m_own.data() + at, sizeof size);
    return std::string_view(m_own).substr(at + sizeof size, size);
}

std::size_t WinnerIndex::find(std::string_view board, std::string_view name,
                              std::size_t hash) const {
    const std::size_t mask = m_size - 1;
    const Slot tag = tagOf(hash);
    const std::size_t size = std::min(name.size(), kLong);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (isFree(slot)) return i;
        if ((slot & kTagMask) == tag && sizeOf(slot) == size && nameOf(slot, board) == name)
            return i;
    }
}

void WinnerIndex::insert(std::string_view board, std::string_view name, std::size_t hash,
                         std::optional<std::size_t> inBoard, int item) {
    Slot& slot = m_slots[find(board, name, hash)];
    if (isFree(slot)) {
        // A name the board lacks, or too long for its slot, is copied to the store.
        const bool own = !inBoard || name.size() >= kLong;
        Slot at = inBoard.value_or(0);
        if (own) {
            at = m_own.size();
            const std::uint64_t size = name.size();
            m_own.append(reinterpret_cast<const char*>(&size), sizeof size).append(name);
        }
        slot = at | Slot{std::min(name.size(), kLong)} << kSizeShift | Slot{own} << kOwnShift |
               tagOf(hash);
        ++m_used;
    }
    slot |= bitOf(item);
}

void WinnerIndex::makeRoom(std::string_view board, std::size_t more) {
    if (slotsFor(m_used + more) <= m_size) return;
    const std::size_t oldSize = std::exchange(m_size, slotsFor(m_used + more));
    const auto old = std::exchange(m_slots, zeroed(m_size));
    for (std::size_t i = 0; i < oldSize; ++i)
        if (const Slot slot = old[i]; !isFree(slot)) {
            const std::string_view name = nameOf(slot, board);
            m_slots[find(board, name, hashOf(name))] = slot;
        }
}

void WinnerIndex::add(std::string_view board, std::span<const Place> places) {
    makeRoom(board, places.size());
    std::vector<std::size_t> hashes(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        hashes[i] = hashOf(board.substr(places[i].at, places[i].size));
    constexpr std::size_t kAhead = 16;
    const std::size_t mask = m_size - 1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i + kAhead < places.size()) __builtin_prefetch(&m_slots[hashes[i + kAhead] & mask]);
        const Place& place = places[i];
        if (isItem(place.item))
            insert(board, board.substr(place.at, place.size), hashes[i], place.at, place.item);
    }
}

void WinnerIndex::add(std::string_view board, std::string_view name, int item) {
    if (!isItem(item)) return;
    makeRoom(board, 1);
    insert(board, name, hashOf(name), std::nullopt, item);
}

bool WinnerIndex::hasWon(std::string_view board, std::string_view name, int item) const {
    if (!isItem(item) || m_size == 0) return false;
    return (m_slots[find(board, name, hashOf(name))] & bitOf(item)) != 0;
}

}  // namespace draw
