#pragma once

#include "skinitem.h"
#include "textbox.h"

#include <functional>
#include <span>
#include <vector>

// The ways of lining texts up, each on the texts' boxes in skin pixels.
enum class Arrangement {
    AlignLefts, // each box's edge or centre onto the first box's
    AlignRights,
    AlignCentres,
    AlignTops,
    AlignBottoms,
    AlignMiddles,
    DistributeAcross, // equal gaps between neighbours; the outermost two stay
    DistributeDown,
    CentreOnPicture, // the boxes together centred on the picture, side to side
};

// The least number of texts an arrangement moves anything for.
int FewestToArrange(Arrangement arrangement);

struct PixelMove {
    int dx = 0;
    int dy = 0;
    bool operator==(const PixelMove&) const = default;
};

// How far each box moves, in whole skin pixels, in the boxes' order; the first
// box is the first selected text's.
std::vector<PixelMove> Arrange(Arrangement arrangement, std::span<const TextBox> boxes);

// A text's box in skin pixels about the X and Y written for it, so that a
// right-aligned text's right edge is its X: a kind's fixed width, or a free
// text's caption freeWidth pixels wide placed by its flags.
TextBox SkinPixelBox(const SkinItem& item, double freeWidth);

// The items arranged, in their order; freeWidth gives a free text's caption's
// width in skin pixels.
std::vector<SkinItem> ArrangedItems(Arrangement arrangement, const std::vector<SkinItem>& items,
                                    const std::function<double(const SkinItem&)>& freeWidth);
