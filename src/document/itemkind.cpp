#include "itemkind.h"

const ItemKind* FindKind(std::string_view name)
{
    for (const ItemKind& kind : kItemKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

std::size_t KindOrder(const ItemKind& kind)
{
    return static_cast<std::size_t>(&kind - kItemKinds.data());
}
