// strlist.cpp: initStringList, addStringList, delStringList and freeStringList.
#include <climits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/strlist.hpp"
#include "core/text.hpp"

namespace zeview::core {

namespace {

constexpr int ALLOC_FAILED = 1;  // status of an allocation that did not succeed

// Entry arrays of `m` places; status 0 or ALLOC_FAILED (the texts are only tried when
// the lengths succeeded).
int allocate(int m, std::vector<int>& lengths, std::vector<std::string>& texts) {
    // Both arrays are filled with assign, not reserve, so every place exists and can be indexed at
    // once. A size the vector refuses (length_error) counts the same as memory that could not be
    // had.
    try {
        lengths.assign(static_cast<std::size_t>(m), 0);
        texts.assign(static_cast<std::size_t>(m), std::string());
    } catch (const std::bad_alloc&) {
        return ALLOC_FAILED;
    } catch (const std::length_error&) {
        return ALLOC_FAILED;
    }
    return 0;
}

}  // namespace

int initStringList(StringList& list, int m, bool debug) {
    if (m <= 0) {
        error_line(6, msg::STRLIST_SIZE);
        return 1;
    }
    // A nonzero increment marks a list that holds arrays, so a list set up before is released
    // first; a fresh list has increment 0 and skips this.
    if (list.increment != 0) freeStringList(list);
    list.increment = m;
    list.capacity = m;
    list.debug = debug;
    list.count = 0;
    const int istat = allocate(m, list.lengths, list.texts);
    // The trace line is written on failure even with debug off, so a refused allocation always
    // leaves a trace on unit 6.
    if (istat != 0 || debug) write(6, "(a,i5,a,i5)", "initStringList: m=", list.capacity, " istat=", istat);
    if (istat != 0) {
        // Without its arrays the list is not set up: a later add must not write past them.
        list.lengths.clear();
        list.texts.clear();
        list.increment = 0;
        list.capacity = 0;
        return 1;
    }
    return 0;
}

int addStringList(StringList& list, std::string_view text) {
    if (list.increment == 0) {
        error_line(6, msg::STRLIST_NO_INIT);
        return 1;
    }
    // An empty text is kept as one blank of length 1, matching the minimum of LASTNB. Otherwise
    // trailing blanks, tabs and carriage returns are dropped, so "ab  " keeps length 2.
    int len = text.empty() ? 1 : LASTNB(text);
    int result = 0;
    if (len > STRLISTLEN) {
        len = STRLISTLEN;
        result = 2;
    }
    if (list.count >= list.capacity) {
        std::vector<int> lengths;
        std::vector<std::string> texts;
        // The list grows by its first size: m = 10 gives capacities 10, 20, 30. A sum past INT_MAX
        // becomes -1 and counts as a failed allocation, so the list and its entries stay as they
        // were.
        const int grown = list.capacity > INT_MAX - list.increment ? -1 : list.capacity + list.increment;
        const int istat = grown < 0 ? ALLOC_FAILED : allocate(grown, lengths, texts);
        if (list.debug) write(6, "(a,i5,a,i5)", "addStringList: m=", grown, " istat=", istat);
        if (istat != 0) return 1;
        // Entries move into the new arrays before these replace the old ones, so a failed
        // allocation above never loses an entry.
        for (int i = 0; i < list.count; ++i) {
            lengths[i] = list.lengths[i];
            texts[i] = std::move(list.texts[i]);
        }
        list.lengths = std::move(lengths);
        list.texts = std::move(texts);
        list.capacity = grown;
    }
    list.lengths[list.count] = len;
    list.texts[list.count] = text.empty() ? std::string(" ") : std::string(text.substr(0, len));
    ++list.count;
    return result;
}

void delStringList(StringList& list, int index) {
    if (index < 1 || index > list.count) {
        error_line(6, msg::STRLIST_INDEX);
        return;
    }
    // The index is 1-based: removing 2 of 4 moves entries 3 and 4 to places 2 and 3. The freed
    // last text is cleared; its length value stays.
    for (int i = index; i < list.count; ++i) {
        list.lengths[i - 1] = list.lengths[i];
        list.texts[i - 1] = std::move(list.texts[i]);
    }
    --list.count;
    list.texts[list.count].clear();
}

void freeStringList(StringList& list) {
    // Assigning empty vectors gives up their storage, not only their contents. Increment 0 then
    // makes addStringList refuse until initStringList runs again.
    list.lengths = {};
    list.texts = {};
    list.count = 0;
    list.capacity = 0;
    list.increment = 0;
}

}  // namespace zeview::core
