#pragma once

#include "document/skindocument.h"

// Twips: the canvas's top band, which AddItems leaves free for carried items to move along.
inline constexpr float kBand = 900;

// Adds count items, of every kind in turn, spread over the canvas below its top band.
void AddItems(SkinDocument& document, int count);
