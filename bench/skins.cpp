#include "skins.h"

#include "document/itemanswers.h"

void AddItems(SkinDocument& document, int count)
{
    for (int i = 0; i < count; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("C"))
                                                    : document.addItem(kind);
        document.editItem(item->Id, [i](SkinItem& it) {
            it.Left = float(i % 40 * 180);
            it.Top = kBand + float(i / 40 % 50 * 100);
        });
    }
}
