/*
 * Compares two states of an item attribute by attribute and gathers the differences as bits; Id
 * and Written are not looked at, so a difference in them alone gives an empty set.
 */
#include "skinitem.h"

ItemFields ItemFields::between(const SkinItem& before, const SkinItem& after)
{
    ItemFields fields;
    if (before.Left != after.Left || before.Top != after.Top)
        fields |= Position;
    if (before.ForeColor != after.ForeColor)
        fields |= Color;
    if (before.Tag != after.Tag)
        fields |= Transparency;
    if (before.Alignment != after.Alignment)
        fields |= Alignment;
    if (before.Caption != after.Caption || before.Width != after.Width)
        fields |= Caption;
    if (before.Kind != after.Kind || before.Index != after.Index)
        fields |= Place;
    return fields;
}
