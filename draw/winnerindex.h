#pragma once
// Who has won which prize item, by name, for a board of any size. A name is kept as its place in
// the board (or in a store of its own when the board does not hold it, or it is long), so a board
// of millions of winner lines costs one flat table of eight bytes a name and no string per winner.
// Knows nothing of the board's format: the draw's records say which name won which item.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace draw {

class WinnerIndex {
public:
    // A name in the board: `size` bytes at `at`, a winner of `item` (1 … 5).
    struct Place {
        std::size_t at = 0;
        std::size_t size = 0;
        int item = 0;
    };

    void clear();
    // Sizes the table for about `names` names at once, rather than growing it step by step.
    void reserve(std::size_t names);
    // Names in `board`. The board given to every later call holds the same bytes at these places
    // (it may have grown at its end).
    void add(std::string_view board, std::span<const Place> places);
    // `name`, which need not be in the board, has won `item`.
    void add(std::string_view board, std::string_view name, int item);
    bool hasWon(std::string_view board, std::string_view name, int item) const;

private:
    // One name: its place (40 bits), its size up to kLong (8 bits), whether the place is in
    // m_own (1 bit), the items it won (5 bits, none in a free slot) and a tag from its hash
    // (10 bits) that spares most mismatches a read of the name.
    using Slot = std::uint64_t;
    static constexpr std::size_t kLong = 255;

    std::string_view nameOf(Slot slot, std::string_view board) const;
    // The slot holding `name`, or the free slot where it goes.
    std::size_t find(std::string_view board, std::string_view name, std::size_t hash) const;
    // `inBoard`: where the board holds the name, if it does.
    void insert(std::string_view board, std::string_view name, std::size_t hash,
                std::optional<std::size_t> inBoard, int item);
    // Room for `more` names beyond those held.
    void makeRoom(std::string_view board, std::size_t more);

    struct Free {
        void operator()(Slot* slots) const;
    };
    // Zeroed slots, a power of two of them (none before the first name).
    static std::unique_ptr<Slot[], Free> zeroed(std::size_t count);

    std::unique_ptr<Slot[], Free> m_slots;
    std::size_t m_size = 0;
    std::size_t m_used = 0;
    std::string m_own;  // each name: its size in eight bytes, then its bytes
};

}  // namespace draw
