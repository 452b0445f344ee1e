// The item-mix window's recipe list: only the asked list is kept until the recipe data is built.
#include "fieldtools/item_mix.h"

void CItemMix::ShowRecipeList(int32_t nLookCode, int32_t nTileX, int32_t nTileY) {
    m_nRecipeLookCode = nLookCode;
    m_nRecipeTileX = nTileX;
    m_nRecipeTileY = nTileY;
}
