// Group membership from stored numbers: the page keeps its groups' members as numbers while it is
// saved, loaded or copied, and the member lists are rebuilt from them in one pass.
#pragma once

#include "model/draw_obj.h"

// Rebuilds the member list of every group of the list from the numbers. The groups are taken in
// list order; each takes, in list order, the objects whose group number is its own number (when
// that is not 0), except itself, a group with the same own number and a group that already
// contains it at any depth, so that no group ever contains itself. Taken objects get the grouped
// flag; the numbers are left as they are.
//
// Numbers that would give the page more memberships, or cost more to check, than any drawing
// needs (only damaged files carry them) raise CArchiveException before any list is changed.
void RebuildGroupMembership(const CDrawObjList& objects);
