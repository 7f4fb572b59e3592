/*
 * Lines up skin texts by turning each into a box, reducing the boxes to spans along one axis and
 * working out where each span should begin. ArrangedItems builds the boxes with SkinPixelBox and
 * hands them to Arrange, which picks the axis, asks Firsts for the new first edges and rounds the
 * differences to whole-pixel moves. Those moves then shift the items. Boxes, spans and moves share
 * one order throughout, and the first one leads the alignments.
 */
#include "arrange.h"

#include "nudge.h"
#include "numbertext.h"
#include "units.h"

#include "skinini/skinini.h"

#include <algorithm>
#include <numeric>

namespace {

// A box's extent along one direction.
struct Span {
    double first = 0;
    double last = 0;
    double middle() const { return (first + last) / 2; }
};

Span Across(const TextBox& box)
{
    return {box.left, box.right};
}

Span Down(const TextBox& box)
{
    return {box.top, box.bottom};
}

// CentreOnPicture lands in the default with the sideways arrangements, so it moves boxes along x
// only; a new vertical arrangement has to be listed here.
bool Vertical(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::AlignTops:
    case Arrangement::AlignBottoms:
    case Arrangement::AlignMiddles:
    case Arrangement::DistributeDown:
        return true;
    default:
        return false;
    }
}

// Each span's first edge where place puts it.
template <typename Place>
std::vector<double> EachPlaced(const std::vector<Span>& spans, Place place)
{
    std::vector<double> firsts;
    firsts.reserve(spans.size());
    for (const Span& s : spans)
        firsts.push_back(place(s, s.last - s.first));
    return firsts;
}

// In the order of their first edges, each after the one before by the same gap.
std::vector<double> Spaced(const std::vector<Span>& spans)
{
    // Sorts indices rather than spans, so results can go back in the caller's order; the stable
    // sort lets boxes with equal first edges keep that order.
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].first < spans[b].first; });
    double lengths = 0;
    for (const Span& s : spans)
        lengths += s.last - s.first;
    // Spans 0 to 10, 20 to 25 and 40 to 50 have lengths of 25 in all, so the gap is (50 - 0 - 25)
    // / 2 = 12.5 and they start at 0, 22.5 and 40. Overlapping boxes can make the gap negative.
    // Dividing by the count less one relies on the minimum of three that Arrange checks.
    const Span& outermost = spans[order.front()];
    const double gap =
        (spans[order.back()].last - outermost.first - lengths) / double(spans.size() - 1);
    std::vector<double> firsts(spans.size());
    double at = outermost.first;
    for (std::size_t i : order) {
        firsts[i] = at;
        at += spans[i].last - spans[i].first + gap;
    }
    return firsts;
}

// Where along its direction the arrangement puts each span's first edge.
std::vector<double> Firsts(Arrangement arrangement, const std::vector<Span>& spans)
{
    // Needs at least one span, which Arrange's early return guarantees.
    const Span& lead = spans.front();
    switch (arrangement) {
    case Arrangement::AlignLefts:
    case Arrangement::AlignTops:
        return EachPlaced(spans, [&](const Span&, double) { return lead.first; });
    case Arrangement::AlignRights:
    case Arrangement::AlignBottoms:
        return EachPlaced(spans, [&](const Span&, double length) { return lead.last - length; });
    case Arrangement::AlignCentres:
    case Arrangement::AlignMiddles:
        return EachPlaced(spans,
                          [&](const Span&, double length) { return lead.middle() - length / 2; });
    case Arrangement::DistributeAcross:
    case Arrangement::DistributeDown:
        return Spaced(spans);
    case Arrangement::CentreOnPicture:
        break;
    }
    // Boxes together reaching from 100 to 300 have their middle at 200, and all get the one shift
    // that brings it to half the picture's width.
    Span all = lead;
    for (const Span& s : spans)
        all = {std::min(all.first, s.first), std::max(all.last, s.last)};
    const double shift = kSkinWidth / 2.0 - all.middle();
    return EachPlaced(spans, [&](const Span& s, double) { return s.first + shift; });
}

} // namespace

int FewestToArrange(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::DistributeAcross:
    case Arrangement::DistributeDown:
        return 3;
    case Arrangement::CentreOnPicture:
        return 1;
    default:
        return 2;
    }
}

std::vector<PixelMove> Arrange(Arrangement arrangement, std::span<const TextBox> boxes)
{
    std::vector<PixelMove> moves(boxes.size());
    if (boxes.size() < std::size_t(FewestToArrange(arrangement)))
        return moves;
    const bool vertical = Vertical(arrangement);
    std::vector<Span> spans;
    spans.reserve(boxes.size());
    for (const TextBox& box : boxes)
        spans.push_back(vertical ? Down(box) : Across(box));
    const std::vector<double> firsts = Firsts(arrangement, spans);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Positions stay fractional until here, so rounding errors don't add up from box to box.
        const int step = int(RoundHalfEven(firsts[i] - spans[i].first));
        (vertical ? moves[i].dy : moves[i].dx) = step;
    }
    return moves;
}

TextBox SkinPixelBox(const SkinItem& item, double freeWidth)
{
    // A kind's width is in twips, unlike freeWidth.
    const double width = item.Kind ? item.Width / kTwipsPerSkinPixel : freeWidth;
    return PlaceByFlags(SkinX(item), ToSkinY(item.Top), static_cast<unsigned>(item.Alignment),
                        width, kItemHeight / kTwipsPerSkinPixel);
}

std::vector<SkinItem> ArrangedItems(Arrangement arrangement, const std::vector<SkinItem>& items,
                                    const std::function<double(const SkinItem&)>& freeWidth)
{
    std::vector<TextBox> boxes;
    boxes.reserve(items.size());
    for (const SkinItem& item : items)
        boxes.push_back(SkinPixelBox(item, item.Kind ? 0 : freeWidth(item)));
    const std::vector<PixelMove> moves = Arrange(arrangement, boxes);
    std::vector<SkinItem> arranged;
    arranged.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        arranged.push_back(ShiftedItem(items[i], moves[i].dx, moves[i].dy));
    return arranged;
}
