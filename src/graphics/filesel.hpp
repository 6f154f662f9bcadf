// filesel.hpp: the file selector: a menu window titled "File Selector" in which the user
// walks through directories and picks a file name. It is opened by a file item of a menu
// (the result then goes to that item) or by dgFileSelectorOpen; the chosen path reaches the
// application as a menu report whose value is the path as a code array and whose real value
// is 1.0 when directory and name were left as offered.
//
// Directories are listed with std::filesystem: "../" first, then the sub-directories with a
// final '/', then the files, hidden ones included, each group in byte order of the names.
// No shell is run and nothing is written to the working directory.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "filesel.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics.hpp"

namespace zeview::graphics {

// The longest start path, directory, name or filter the selector takes (characters).
inline constexpr int kFileSelectorText = 256;

// Texts are code arrays (count, then the codes); a blank text is {1, ' '}.
struct FileSelectorState {
    int mode = 0;  // 0 any name, 1 a file to write, 2 and 3 a file to read
    std::string sepchar = "/\\";
    CodeArray filter{1, ' '};
    CodeArray fname{1, ' '}, fname0{1, ' '};
    CodeArray reldir{1, ' '}, reldir0{1, ' '};
    CodeArray curdir{1, ' '};
    CodeArray workdir{1, ' '};
    int dosdrive = -1;
    std::vector<CodeArray> dirs;   // ndirs = size
    std::vector<CodeArray> files;  // nfiles = size
    std::vector<int> fmatch;       // per file: -1 passes the filter, 0 not
    std::vector<int> fshown;       // 1-based indices into files of the shown ones
    int menuid = 0;
    int ksel = 0;   // 0 none, 1..ndirs a directory, ndirs + i the file i
    int kselm = 0;  // list line preselected
    int row_dir = 0, item_dir = 0, item_refresh = 0, list_files = 0, row_file = 0, row_filter = 0;
    bool pend_overwrite = false;
    bool pend_select = false;
    bool baddir = false;
    bool firstbuild = false;
    bool firstcall = true;
    int ndirs() const { return static_cast<int>(dirs.size()); }
    int nfiles() const { return static_cast<int>(files.size()); }
    int nshown() const { return static_cast<int>(fshown.size()); }
};

FileSelectorState& file_selector_state();

// Opens the selector on a start path (directory part and name) in a mode with a filter; a
// filter count below 0 keeps the previous filter. Returns the selector's menu id, 0 when
// the menu could not be made.
int dgFileSelector(std::span<const int> start, int mode, std::span<const int> filter);
// Opens it without a calling item (its result arrives with menu id -1, element 1, item 1);
// false when the menu could not be made.
bool dgFileSelectorOpen(std::span<const int> start, int mode, std::span<const int> filter);
int dgFileSelectorOpenEntry(std::string_view start, int mode, std::string_view filter);  // -1 true
void dgFileSelectorIsOpen(int& id);
void dgFileSelectorInput(int element, int item, std::span<const int> value, float real);
void dgFileSelectorBuild();
void dgFileSelectorFilter();
// While a menu is being built: scroll the list to where the name belongs (no selection).
void dgFileSelectorScrollToName();
// The listed directory from the working directory and the directory prefix.
void dgFileSelectorResolveDir();
void dgFileSelectorReport();
void dgFileSelectorNotify(std::span<const int> path, int unchanged);
// The window manager closed the menu of this id: when it is the selector's, it ends
// without a result.
void dgFileSelectorMenuClosed(int id);

// Directory listing and paths.
void dgFileGetWorkDir();
void dgFileGetFileList();
void dgFileRelativePath(const CodeArray& relative, CodeArray& directory, int dosdrive);
void dgFileBuildPath();
bool dgFileCheckName();
void dgFileListRelease();
void dgFileSelectorRelease();
// Filter matching of one name: '*' any run, '?' one character, [...] a set, as a shell's
// glob (fnmatch without escapes); a blank filter passes every name.
bool dgFileFilterMatch(std::string_view filter, std::string_view name);

void reset_file_selector_state();

}  // namespace zeview::graphics
