#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

// A sequence in one run of memory, as std::vector, with room kept in front of
// it as well as behind: an insertion or removal moves the elements on the
// shorter side of its place, so that one near the front costs as little as one
// near the back. The room in front is default-made elements, reused by the next
// insertions there.
template <typename T> class TwoEndedVector {
public:
    using iterator = T*;
    using const_iterator = const T*;

    std::size_t size() const { return m_slots.size() - m_front; }
    bool empty() const { return size() == 0; }

    T* begin() { return m_slots.data() + m_front; }
    T* end() { return m_slots.data() + m_slots.size(); }
    const T* begin() const { return m_slots.data() + m_front; }
    const T* end() const { return m_slots.data() + m_slots.size(); }
    std::reverse_iterator<const T*> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<const T*> rend() const { return std::reverse_iterator(begin()); }

    T& operator[](std::size_t at) { return m_slots[m_front + at]; }
    const T& operator[](std::size_t at) const { return m_slots[m_front + at]; }
    const T& back() const { return m_slots.back(); }
    operator std::span<const T>() const { return {begin(), size()}; }

    void reserve(std::size_t count) { m_slots.reserve(m_front + count); }
    void clear()
    {
        m_slots.clear();
        m_front = 0;
    }
    void push_back(T value)
    {
        makeRoomBehind();
        m_slots.push_back(std::move(value));
    }

    T* insert(const T* at, T value)
    {
        const auto place = std::size_t(at - begin());
        if (m_front > 0 && place < size() / 2) {
            --m_front;
            T* first = begin();
            std::move(first + 1, first + 1 + place, first);
            first[place] = std::move(value);
            return first + place;
        }
        makeRoomBehind();
        return &*m_slots.insert(m_slots.begin() + std::ptrdiff_t(m_front + place),
                                std::move(value));
    }

    void erase(const T* at)
    {
        const auto place = std::size_t(at - begin());
        if (place < size() / 2) {
            T* first = begin();
            std::move_backward(first, first + place, first + place + 1);
            *first = T();
            ++m_front;
            return;
        }
        m_slots.erase(m_slots.begin() + std::ptrdiff_t(m_front + place));
    }

private:
    // A full run gives back its room in front before it grows behind, so that removals
    // at the front and insertions at the back, turn about, do not grow it for ever.
    // Growing would move every element anyway.
    void makeRoomBehind()
    {
        if (m_front == 0 || m_slots.size() < m_slots.capacity())
            return;
        m_slots.erase(m_slots.begin(), m_slots.begin() + std::ptrdiff_t(m_front));
        m_front = 0;
    }

    std::vector<T> m_slots; // the first m_front are room, not elements
    std::size_t m_front = 0;
};
