// How a document body reaches its file: the head, which holds the format list, and then the
// pages, straight through the archive into the file.
#pragma once
#include <functional>

class CArchive;
class CCharFormatList;

// Writes head and then pages into the archive, without holding the pages in memory. An
// element stores its format as an index into the list the head wrote; a format first met
// while the pages are written (one the registration pass missed) is appended to the list
// then, and would be missing from the file. In that case the archive's file is written
// again from where the head began, with the list that now holds every format, and cut
// after the pages.
void StoreHeadThenPages(CArchive& ar, const CCharFormatList& formats, const std::function<void(CArchive&)>& head,
                        const std::function<void(CArchive&)>& pages);
