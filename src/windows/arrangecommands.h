#pragma once

#include "document/arrange.h"

#include <array>

class ItemLayer;
class QStatusBar;
class SkinDocument;
class SkinEditor;

// An entry of the Arrange submenu, which the Edit and Item menus both hold.
struct ArrangeEntry {
    Arrangement arrangement;
    const char* name;
    const char* caption;
    const char* step; // the step's word
};

inline constexpr std::array<ArrangeEntry, 9> kArrangeEntries{{
    {Arrangement::AlignLefts, "mnuArrangeLeft", "Align &Left Edges", "Align"},
    {Arrangement::AlignRights, "mnuArrangeRight", "Align &Right Edges", "Align"},
    {Arrangement::AlignCentres, "mnuArrangeCenter", "Align &Centers", "Align"},
    {Arrangement::AlignTops, "mnuArrangeTop", "Align &Tops", "Align"},
    {Arrangement::AlignBottoms, "mnuArrangeBottom", "Align &Bottoms", "Align"},
    {Arrangement::AlignMiddles, "mnuArrangeMiddle", "Align &Middles", "Align"},
    {Arrangement::DistributeAcross, "mnuArrangeAcross", "Distribute &Horizontally", "Distribute"},
    {Arrangement::DistributeDown, "mnuArrangeDown", "Distribute &Vertically", "Distribute"},
    {Arrangement::CentreOnPicture, "mnuArrangePicture", "Center on the &Picture", "Center"},
}};

// Lines the selected texts up as the canvas shows them, the first selected
// leading, as one step.
class ArrangeCommands {
public:
    ArrangeCommands(SkinEditor& editor, const SkinDocument& document, const ItemLayer& shown,
                    QStatusBar* status);

    void arrange(const ArrangeEntry& entry);

private:
    SkinEditor& m_editor;
    const SkinDocument& m_document;
    const ItemLayer& m_shown;
    QStatusBar* m_status;
};
