#pragma once

#include "document/itemkind.h"

#include <QFont>
#include <QRect>

#include <array>
#include <cstddef>

struct AddButton {
    const char* name;
    const char* caption;
    const char* toolTip;
};

// The add buttons in kind order, top to bottom.
inline constexpr std::array<AddButton, kItemKinds.size()> kAddButtons{{
    {"cmdAddTime", "<Time>", "System Time (12:15:32-12/11-2002)"},
    {"cmdAddCD", "<CD>", "Disk Status (Game)"},
    {"cmdAddIP", "<IP>", "Xbox IP Address (192.168.0.3)"},
    {"cmdAddName", "<Name>", "Name (Remote X)"},
    {"cmdAddVer", "<Version>", "EvoX Version (v1.8.2594)"},
    {"cmdAddRDName", "<RDName>", "[RDTOOLS] Name Set in \"evox.ini\""},
    {"cmdAddSpace", "<Space*>", "Space Left on Drive * (517.652.480)"},
}};

// The eighth add button, below the seven: a text with any caption.
inline constexpr AddButton kAddTextButton{"cmdAddText", "Text...",
                                          "Text of Your Own (IP <IP>, CPU <Temp2>)"};

// Where the button of a row sits on the main window's client, and the face of every button.
QRect AddButtonGeometry(std::size_t row);
QFont AddButtonFont();
