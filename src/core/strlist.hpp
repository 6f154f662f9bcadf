// strlist.hpp: StringList, a growing list of texts of up to 256 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeview::core {

inline constexpr int STRLISTLEN = 256;  // characters an entry keeps

struct StringList {
    int count = 0;      // entries in use, 0 to capacity
    int capacity = 0;   // entries allocated
    int increment = 0;  // the size given to initStringList; 0: not set up
    bool debug = false; // every allocation writes a trace line
    std::vector<int> lengths;        // significant length of each entry, 1 to 256
    std::vector<std::string> texts;  // the entries, each of its significant length
};

// Sets the list up for m entries; 0, or 1 after a refused size or a failed allocation.
// A list that is still set up is released first.
int initStringList(StringList& list, int m, bool debug);
// Appends `text`: 0 added, 2 added but cut to 256 characters, 1 not added. A full list
// grows by its increment first.
int addStringList(StringList& list, std::string_view text);
// Removes entry `index` (1 to count); the entries after it move up.
void delStringList(StringList& list, int index);
// Releases the entries; the list must be set up again before the next addStringList.
void freeStringList(StringList& list);

}  // namespace zeview::core
