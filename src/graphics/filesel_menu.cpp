// filesel_menu.cpp: the file selector's opening, its menu (directory row, listing, name and
// filter fields, message row), its input, the filter pass, and the delivery of the result
// to the menu item that opened it.
#include <algorithm>

#include "core/fio.hpp"
#include "graphics/callouts.hpp"
#include "graphics/filesel.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {

using menu_detail::blank_codes;
using menu_detail::codes_string;
using menu_detail::string_codes;

namespace {

CodeArray blank() { return CodeArray{1, ' '}; }

bool same(const CodeArray& a, const CodeArray& b) { return a == b; }

// The report runs first because dgFileSelectorRelease blanks the reldir and fname it reads; the id
// is saved before menuid is zeroed.
void close_selector(bool deliver) {
    FileSelectorState& f = file_selector_state();
    if (deliver) dgFileSelectorReport();
    const int id = f.menuid;
    dgFileSelectorRelease();
    f.menuid = 0;
    f.ksel = 0;
    gksMenuCloseById(id);
}

// A text field of the selector holding `text`; the field keeps the longest text the
// selector takes.
void text_field(const CodeArray& text) { gksMenuAddItemDirect(5, text, kFileSelectorText); }

}  // namespace

void dgFileSelectorIsOpen(int& id) { id = file_selector_state().menuid; }

// Splits start into directory and name, keeps that pair for the unchanged flag, lists the
// directory, preselects the name if it is listed and builds the menu. An open selector only draws
// a warning.
int dgFileSelector(std::span<const int> start, int mode, std::span<const int> filter) {
    FileSelectorState& f = file_selector_state();
    if (f.menuid > 0) core::write_line(6, "WARNING - Only one file selector can be open at a time");
    f.sepchar = "/\\";
    if (mode < 0 || mode > 3) {
        core::write(6, "('ERROR - Invalid mode specifier in dgFileSelector:',i4)", mode);
        mode = 0;
    }
    f.mode = mode;
    f.firstbuild = f.pend_overwrite = f.pend_select = false;
    dgFileGetWorkDir();
    std::string text = codes_string(start);
    if (text.size() > static_cast<std::size_t>(kFileSelectorText)) text.resize(kFileSelectorText);
    const std::size_t fpos = text.find_first_not_of(" \t");
    if (fpos == std::string::npos || text.find_first_not_of(' ', fpos) == std::string::npos) {
        f.fname = blank();
        f.curdir = f.workdir;
        f.reldir = blank();
    } else {
        // The last '/' or '\' splits directory from name: "data/run.dat" gives fname "run.dat",
        // reldir "data/" and curdir workdir plus "/data".
        const std::size_t p = text.find_last_of("/\\");
        if (p == std::string::npos) {
            f.fname = menu_detail::trimmed_codes(std::string_view(text).substr(fpos));
            f.curdir = f.workdir;
            f.reldir = blank();
        } else {
            f.fname = menu_detail::trimmed_codes(std::string_view(text).substr(p + 1));
            // An absolute directory becomes curdir and dgFileBuildPath derives reldir: "/tmp/x"
            // seen from "/home/u" gives "../../tmp/".
            const bool absolute = text[0] == '/' || (text.size() > 1 && text[1] == ':');
            if (absolute && p >= fpos) {
                f.curdir = string_codes(std::string_view(text).substr(fpos, p - fpos + 1));
                dgFileBuildPath();
            } else {
                f.reldir = p >= fpos ? string_codes(std::string_view(text).substr(fpos, p - fpos + 1)) : blank();
                f.curdir = f.workdir;
                if (!blank_codes(f.reldir)) dgFileRelativePath(f.reldir, f.curdir, f.dosdrive);
            }
        }
    }
    f.reldir0 = f.reldir;
    f.fname0 = f.fname;
    dgFileGetFileList();
    f.ksel = 0;
    // A listed file equal to the name is preselected as ndirs + i: with "../" and two directories,
    // the second file gives ksel 5.
    for (int i = 1; i <= f.nfiles(); ++i) {
        if (same(f.files[static_cast<std::size_t>(i - 1)], f.fname)) f.ksel = f.ndirs() + i;
    }
    // An empty filter or a count below 0 keeps the current filter, except on the first call, where
    // it is blanked; a count of 0 blanks it.
    if (filter.empty() || filter[0] < 0) {
        if (f.firstcall) f.filter = blank();
    } else if (filter[0] == 0) {
        f.filter = blank();
    } else {
        f.filter = menu_detail::copy_codes(filter);
    }
    f.firstbuild = true;
    dgFileSelectorBuild();
    f.firstcall = false;
    return f.menuid;
}

bool dgFileSelectorOpen(std::span<const int> start, int mode, std::span<const int> filter) {
    GksMenuRecords& m = menu_records();
    // fsel_menu -1 tells dgFileSelectorNotify there is no calling item, so the result goes out
    // with id -1.
    m.fsel_menu = -1;
    m.fsel_title.clear();
    m.fsel_id = dgFileSelector(start, mode, filter);
    return m.fsel_id > 0;
}

int dgFileSelectorOpenEntry(std::string_view start, int mode, std::string_view filter) {
    return dgFileSelectorOpen(glgksTextToCodes(start), mode, glgksTextToCodes(filter)) ? -1 : 0;
}

// Turns ksel, counted over all files, into kselm, the line in the shown list: ndirs 2, ksel 5
// (file 3) and files 1 and 3 passing give kselm 4; had file 3 failed, 0. Directories keep their
// line.
void dgFileSelectorFilter() {
    FileSelectorState& f = file_selector_state();
    const std::string pattern = codes_string(f.filter);
    f.kselm = f.ksel;
    f.fshown.clear();
    f.fmatch.assign(f.files.size(), 0);
    const int nd = f.ndirs();
    for (int i = 1; i <= f.nfiles(); ++i) {
        const bool pass = dgFileFilterMatch(pattern, codes_string(f.files[static_cast<std::size_t>(i - 1)]));
        f.fmatch[static_cast<std::size_t>(i - 1)] = pass ? -1 : 0;
        if (pass) f.fshown.push_back(i);
        if (nd + i == f.ksel) f.kselm = pass ? nd + f.nshown() : 0;
    }
}

void dgFileSelectorScrollToName() {
    FileSelectorState& f = file_selector_state();
    // Only when nothing is selected and some file is shown.
    if (f.ksel > 0 || f.nshown() == 0) return;
    // The window opens scrolled to where the name belongs among the shown files.
    const std::string name = codes_string(f.fname);
    // k is the first shown file not below the name in byte order, or the last when all are below:
    // shown "a.dat" and "c.dat" with name "b.dat" give k 2.
    int k = f.nshown();
    for (int j = 1; j <= f.nshown(); ++j) {
        if (name <= codes_string(f.files[static_cast<std::size_t>(f.fshown[static_cast<std::size_t>(j - 1)] - 1)])) {
            k = j;
            break;
        }
    }
    gksMenuSetAttribute(5, f.ndirs() + k);
}

void dgFileSelectorResolveDir() {
    FileSelectorState& f = file_selector_state();
    // Any curdir typed earlier is dropped; a blank reldir means the working directory itself.
    f.curdir = f.workdir;
    if (!blank_codes(f.reldir)) dgFileRelativePath(f.reldir, f.curdir, f.dosdrive);
}

void dgFileSelectorBuild() {
    FileSelectorState& f = file_selector_state();
    // Each build makes a new menu and stores its id; a failed one leaves menuid at 0 or below,
    // which dgFileSelector returns.
    f.menuid = gksMenuInitEntry("File Selector");
    if (f.menuid <= 0) return;
    const bool pending = f.pend_overwrite || f.pend_select;
    const bool noname = blank_codes(f.fname) || f.baddir;
    // Attribute 0 gets -3 while a confirmation is pending; otherwise, in mode 3, -9 without a
    // usable name and -8 with one; in other modes, -7 without a name, else -2. A bad directory
    // counts as no name.
    int kind = -2;
    if (pending) {
        kind = -3;
    } else if (f.mode == 3) {
        kind = noname ? -9 : -8;
    } else if (noname) {
        kind = -7;
    }
    gksMenuSetAttribute(0, kind);
    gksMenuSetAttribute(3, 0);
    f.row_dir = gksMenuButtonRow(0, 5);
    gksMenuAddItemEntry(0, "Dir.:", 0);
    f.item_dir = gksMenuAddItemDirect(5, f.curdir, kFileSelectorText);
    // Attribute 9 marks the inputs while a confirmation is pending; Refresh, the list and the two
    // fields also get it for a bad directory.
    if (pending) gksMenuSetAttribute(9, 1);
    gksMenuSetAttribute(1, 40);
    f.item_refresh = gksMenuAddItemEntry(1, "Refresh", 0);
    if (f.baddir || pending) gksMenuSetAttribute(9, 1);
    gksMenuSeparator(1);
    if (f.baddir) {
        f.list_files = gksMenuSelectionList(3, 1, 0);
        gksMenuAddListItem(blank(), 0);
        gksMenuSetAttribute(4, 20);
        gksMenuSetAttribute(9, 1);
    } else {
        // Filtering comes first because the list's size and its preselected line kselm depend on
        // it.
        dgFileSelectorFilter();
        f.list_files = gksMenuSelectionList(3, std::max(f.ndirs() + f.nshown(), 1), f.kselm);
        for (const CodeArray& d : f.dirs) gksMenuAddListItem(d, 0);
        for (int j : f.fshown) gksMenuAddListItem(f.files[static_cast<std::size_t>(j - 1)], 0);
        gksMenuSetAttribute(4, 20);
        if (pending) gksMenuSetAttribute(9, 1);
        if (f.firstbuild) dgFileSelectorScrollToName();
        f.firstbuild = false;
    }
    gksMenuSeparator(1);
    f.row_file = gksMenuButtonRow(0, 5);
    gksMenuAddItemEntry(0, "File  :", 0);
    gksMenuAddItemI(-4, 9);
    text_field(f.fname);
    gksMenuSetAttribute(1, 40);
    if (f.baddir || pending) {
        gksMenuSetAttribute(9, 1);
    } else {
        gksMenuSetAttribute(10, 1);
    }
    f.row_filter = gksMenuButtonRow(0, 5);
    gksMenuAddItemEntry(0, "Filter:", 0);
    gksMenuAddItemI(-4, 9);
    text_field(f.filter);
    gksMenuSetAttribute(1, 40);
    if (f.baddir || pending) gksMenuSetAttribute(9, 1);
    gksMenuButtonRow(0, 2);
    // At most one message: a bad directory before a pending overwrite before a pending select.
    if (f.baddir) {
        gksMenuAddItemEntry(0, "Directory is invalid or non-existent", 0);
        gksMenuSetAttribute(2, 2);
    } else if (f.pend_overwrite) {
        gksMenuAddItemEntry(0, "File exists - hit Confirm to overwrite or Cancel to re-specify", 0);
        gksMenuSetAttribute(2, 2);
    } else if (f.pend_select) {
        gksMenuAddItemEntry(0, "File does not exist - hit Confirm to select or Cancel to re-specify", 0);
    }
    gksMenuStart();
}

void dgFileSelectorInput(int element, int item, std::span<const int> value, float) {
    FileSelectorState& f = file_selector_state();
    const int v = value.empty() ? 0 : value[0];
    // While a confirmation is pending, Confirm (element 0, item 0) delivers and closes, any other
    // button cancels and rebuilds, and input from other elements is refused.
    if (f.pend_overwrite || f.pend_select) {
        if (element == 0) {
            const bool confirm = item == 0;
            f.pend_overwrite = f.pend_select = false;
            if (confirm) {
                close_selector(true);
                return;
            }
        } else {
            core::write_line(6, "Overwrite/Selection confirmation pending - input ignored");
        }
        dgFileSelectorBuild();
        return;
    }
    if (element == 0) {
        if (item == 0) {
            // A bad directory or a blank name keeps the selector open with only a message.
            if (f.baddir) {
                core::write_line(6, "File selector aborted - bad directory...");
                return;
            }
            if (blank_codes(f.fname)) {
                core::write_line(6, "File selector aborted - blank file name...");
                return;
            }
            // Mode 1 asks before using an existing file, modes 2 and 3 before using a missing one;
            // mode 0 always delivers.
            if (f.mode == 1 && dgFileCheckName()) {
                f.pend_overwrite = true;
                dgFileSelectorBuild();
            } else if ((f.mode == 2 || f.mode == 3) && !dgFileCheckName()) {
                f.pend_select = true;
                dgFileSelectorBuild();
            } else {
                close_selector(true);
            }
        } else if (item == 1) {
            close_selector(false);
        } else {
            core::write(6, "('LOGIC ERROR 1; iset=',i5)", item);
        }
        return;
    }
    // Enters a directory: curdir, reldir and the listing follow, and the name and selection are
    // cleared.
    auto enter = [&](const CodeArray& relative) {
        dgFileRelativePath(relative, f.curdir, f.dosdrive);
        dgFileBuildPath();
        dgFileGetFileList();
        f.ksel = 0;
        f.fname = blank();
        dgFileSelectorBuild();
    };
    if (element == f.row_dir) {
        if (item == f.item_dir) {
            // A typed directory replaces curdir as it stands; unlike entering from the list, the
            // name is kept.
            f.curdir = menu_detail::trimmed_codes(codes_string(value));
            f.ksel = 0;
            dgFileBuildPath();
            dgFileGetFileList();
            dgFileSelectorBuild();
        } else if (item == f.item_refresh) {
            dgFileGetFileList();
            dgFileSelectorBuild();
        }
        return;
    }
    if (element == f.list_files) {
        const int L = item, nd = f.ndirs();
        if (L <= 0) return;
        if (L > nd) {
            if (L - nd > f.nshown()) return;
            const int i = f.fshown[static_cast<std::size_t>(L - nd - 1)];
            f.fname = f.files[static_cast<std::size_t>(i - 1)];
            // Value 1 on a file delivers at once.
            if (v == 1) {
                if (f.baddir) return;
                // Picked again in a selector for a file to write: an existing file is not
                // overwritten without asking.
                if (f.mode == 1 && dgFileCheckName()) {
                    f.ksel = nd + i;
                    f.pend_overwrite = true;
                    dgFileSelectorBuild();
                    return;
                }
                close_selector(true);
                return;
            }
            // Any other value only selects the file, so the rebuild preselects it through kselm.
            f.ksel = nd + i;
            dgFileSelectorBuild();
            return;
        }
        if (v == 1) {
            enter(f.dirs[static_cast<std::size_t>(L - 1)]);
        } else {
            f.fname = f.dirs[static_cast<std::size_t>(L - 1)];
            f.ksel = L;
            dgFileSelectorBuild();
        }
        return;
    }
    if (element == f.row_file) {
        // A typed name equal to a listed directory, final '/' included, enters it; any other
        // becomes the name and preselects the file it equals.
        const CodeArray typed = menu_detail::copy_codes(value);
        f.ksel = 0;
        int d = 0;
        for (int k = 1; k <= f.ndirs(); ++k) {
            if (same(f.dirs[static_cast<std::size_t>(k - 1)], typed)) d = k;
        }
        if (d > 0) {
            // The name field starts afresh in the directory entered.
            if (menu_typein().ti_mode > 0) gksMenuCancelTypein();
            enter(f.dirs[static_cast<std::size_t>(d - 1)]);
            return;
        }
        f.fname = typed;
        for (int i = 1; i <= f.nfiles(); ++i) {
            if (same(f.files[static_cast<std::size_t>(i - 1)], typed)) f.ksel = f.ndirs() + i;
        }
        dgFileSelectorBuild();
        return;
    }
    if (element == f.row_filter) {
        f.filter = menu_detail::copy_codes(value);
        dgFileSelectorBuild();
        return;
    }
    core::error_line(6, "LOGIC ERROR in dgFileSelectorInput");
}

void dgFileSelectorReport() {
    const FileSelectorState& f = file_selector_state();
    // unchanged is 1 only when both the directory prefix and the name are as offered.
    const int unchanged = (same(f.reldir, f.reldir0) && same(f.fname, f.fname0)) ? 1 : 0;
    CodeArray path;
    // "data/" and "run.dat" give "data/run.dat"; with either one blank, the name alone is sent.
    if (!blank_codes(f.reldir) && !blank_codes(f.fname)) {
        path = string_codes(codes_string(f.reldir) + codes_string(f.fname));
    } else {
        path = f.fname;
    }
    dgFileSelectorNotify(path, unchanged);
}

void dgFileSelectorNotify(std::span<const int> path, int unchanged) {
    GksMenuRecords& m = menu_records();
    m.notify_real = static_cast<float>(unchanged);
    const GraphicsCallouts& c = callouts();
    if (!c.menu_input) return;
    // A calling item gets the result only while its slot still has a window with the recorded
    // title; without a calling item, the result goes to id -1, element 1, item 1.
    if (m.fsel_menu >= 1) {
        const MenuSlot& s = m.slot[static_cast<std::size_t>(m.fsel_menu)];
        // The menu that opened the selector has gone (or its slot holds another menu).
        if (s.window == 0 || s.title != m.fsel_title) return;
        c.menu_input(s.id, m.fsel_elem, m.fsel_item, path, m.notify_real);
    } else {
        c.menu_input(-1, 1, 1, path, m.notify_real);
    }
}

// Ends the selector as close_selector(false) does, but without closing the menu, and also drops a
// pending confirmation; ids of other menus are ignored.
void dgFileSelectorMenuClosed(int id) {
    FileSelectorState& f = file_selector_state();
    if (f.menuid <= 0 || id != f.menuid) return;
    dgFileSelectorRelease();
    f.menuid = 0;
    f.ksel = 0;
    f.pend_overwrite = f.pend_select = false;
}

}  // namespace zeview::graphics
