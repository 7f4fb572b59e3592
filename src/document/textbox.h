#pragma once

#include <cstdint>

// A text's box, in whatever units its anchor and size are given in.
struct TextBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where the console draws a text of this size for its anchor and alignment
// flags (kAlignRight and the others): the right flag wins over centring.
TextBox PlaceByFlags(double x, double y, unsigned flags, double width, double height);
