/*
 * Finds a kind by scanning the table; the pointer stays valid throughout.
 */
#include "itemkind.h"

const ItemKind* FindKind(std::string_view name)
{
    for (const ItemKind& kind : kItemKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}
