// Tracing the outlines of the shapes of a two-colour picture: the picture is reduced in place to a
// one-pixel edge map of its colour-0 regions, chains of edge pixels are followed with an
// 8-neighbour walk, chains whose ends lie close together are closed or joined, and every chain
// becomes the nodes of one closed subpath (chain_to_path.h).
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry/path_boolean.h"
#include "platform/base/types.h"

// A table entry is one traced outline; the table never holds more entries than this.
constexpr int kTraceMaxEntries = 81918;
// The longest chain the walk follows, and the longest that joining may make.
constexpr int kTraceMaxChainNodes = 327677;
// Two chain ends are close when they differ by at most this in x and in y (pixels).
constexpr int kTraceCloseness = 16;

// Traces a packed device-independent bitmap of one bit per pixel: the 40-byte header (width at 4,
// height at 8, bit count at 14), two palette entries, then the rows, bottom row first, each padded
// to 4 bytes. The bits are rewritten (they hold the edge map afterwards). Each entry of table
// (replaced) holds the nodes of one outline in picture coordinates: x the column, y the height less
// the row index, so y runs downward. Returns false, with no entries, when the block is not a
// picture of one bit per pixel or is shorter than its header says.
bool TraceBitmap(std::vector<uint8_t>& dib, NodePieces& table, int quality, BOOL smooth);
