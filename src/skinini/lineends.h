#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Finds where each line ends, at its first CR or LF. A search for either of two characters
// goes a character at a time, so each is searched for on its own, and again only once passed.
class LineEnds {
public:
    // Looks from this place of the text on.
    explicit LineEnds(std::string_view text, std::size_t from = 0)
        : m_text(text), m_cr(text.find('\r', from)), m_lf(text.find('\n', from))
    {
    }

    // The first CR or LF at or after from; npos when there is none.
    std::size_t next(std::size_t from)
    {
        if (m_cr < from)
            m_cr = m_text.find('\r', from);
        if (m_lf < from)
            m_lf = m_text.find('\n', from);
        return std::min(m_cr, m_lf);
    }

private:
    std::string_view m_text;
    std::size_t m_cr;
    std::size_t m_lf;
};
