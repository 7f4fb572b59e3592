#pragma once

#include "document/skinitem.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// A value for each item id, at an address it keeps until it is erased. The
// document hands ids out one after the other from 1, so the values lie side by
// side in blocks by id, with no allocation and no hash table entry of their own:
// those would weigh nearly as much again as an entry of the canvas.
template <typename T> class IdSlots {
public:
    T* find(ItemId id)
    {
        const std::size_t block = id.value / kBlock;
        if (block >= m_blocks.size() || !m_blocks[block] ||
            !m_blocks[block]->taken[id.value % kBlock])
            return nullptr;
        return &m_blocks[block]->values[id.value % kBlock];
    }
    const T* find(ItemId id) const { return const_cast<IdSlots*>(this)->find(id); }

    // The id's value, made afresh when it has none.
    T& operator[](ItemId id)
    {
        const std::size_t block = id.value / kBlock;
        if (block >= m_blocks.size())
            m_blocks.resize(block + 1);
        if (!m_blocks[block])
            m_blocks[block] = std::make_unique<Block>();
        Block& in = *m_blocks[block];
        if (!in.taken[id.value % kBlock]) {
            in.taken[id.value % kBlock] = true;
            ++in.count;
            ++m_size;
        }
        return in.values[id.value % kBlock];
    }

    void erase(ItemId id)
    {
        if (!find(id))
            return;
        auto& block = m_blocks[id.value / kBlock];
        block->taken[id.value % kBlock] = false;
        block->values[id.value % kBlock] = T();
        --m_size;
        if (--block->count == 0)
            block.reset();
    }

    std::size_t size() const { return m_size; }
    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }
    // Room for the ids up to count, as a skin's items take them.
    void reserve(std::size_t count) { m_blocks.reserve(count / kBlock + 1); }

private:
    static constexpr std::size_t kBlock = 256;
    struct Block {
        std::array<T, kBlock> values{};
        std::array<bool, kBlock> taken{};
        std::size_t count = 0;
    };

    std::vector<std::unique_ptr<Block>> m_blocks; // by id / kBlock
    std::size_t m_size = 0;
};
