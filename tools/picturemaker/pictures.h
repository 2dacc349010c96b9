#pragma once

#include <QImage>

// The toolbar's pictures, drawn as small pixel art (the tick anti-aliased). Backgrounds are what the toolbar
// treats as transparent: white for the bitmaps (their bottom-left pixel), magenta for the option marks, alpha
// for the PNG and the 32-bit tick.
namespace Pictures {

// 21 x 21 sheet of paper with a folded top-right corner: light blue, or greys when disabled.
QImage newSheet(bool disabled);

// 16 x 16 sheet with a yellow pencil across it, on transparent ground.
QImage editSheet();

// 16 x 16 green tick; the ground is white with alpha 0.
QImage checkTick();

// 21 x 21 open door with a green arrow pointing left out of it; set pixel by pixel in a handful of
// colours, so it fits an 8-bit colour table.
QImage exitDoor();

// 9 x 9 option mark: a bar over a downward triangle, blue or grey, on magenta.
QImage optionMark(bool disabled);

} // namespace Pictures
