/*
 * Finds a colour value in a fixed table and joins its name to a prefix, each given in English and
 * Japanese.
 */
#include "pitchnote/ColourWords.h"

#include "pitchnote/Lang.h"

#include <algorithm>

namespace pitchnote {

const std::array<ColourWords::Colour, 12> &ColourWords::colours()
{
    // Built once, on the first call, so the returned reference stays good until exit.
    static const std::array<Colour, 12> all { {
        { RED, "red", "赤" },
        { BLUE, "blue", "青" },
        { PURPLE, "purple", "紫" },
        { BLACK, "black", "黒" },
        { WHITE, "white", "白" },
        { YELLOW, "yellow", "黄" },
        { ORANGE, "orange", "オレンジ" },
        { GREEN, "green", "緑" },
        { SKY, "sky blue", "水色" },
        { PINK, "pink", "ピンク" },
        { GREY, "grey", "灰色" },
        { BROWN, "brown", "茶色" },
    } };
    return all;
}

QString ColourWords::name(quint32 rgb)
{
    const auto &all = colours();
    // All 32 bits must match: 0xFFFF0000, red with alpha bits set, finds no row.
    const auto found = std::find_if(all.begin(), all.end(),
                                    [rgb](const Colour &colour) { return colour.rgb == rgb; });
    if (found == all.end())
        return Lang::text("Colour", "色");
    // Both prefixes end in the space before the name.
    return Lang::text("Colour ", "色 ") + Lang::text(found->english, found->japanese);
}

} // namespace pitchnote
