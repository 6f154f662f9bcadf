// file_names.cpp: trimmed bounds, appending after the last character, and file-name
// extensions. Blank is the space or NUL throughout.
#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

// Gives 1-based bounds of the non-blank part. For empty or all-blank text both bounds become 1 and
// the result is false, so a caller can still take a one-character part.
bool TrimBoundsC(std::string_view T, int& First, int& Last) {
    trimmed(T, First, Last);
    if (First == 0) {
        First = Last = 1;
        return false;
    }
    return true;
}

// T is a fixed-width buffer: Add, with its leading blanks, is written just after T's last
// non-blank character, and the rest of T is blanked. Example: T "ab   " and Add " c" give start 3,
// room 3 and the result "ab c ". Returns true, leaving T unchanged, when Add does not fit; returns
// false when Add is written or blank.
bool AppendTxtC(std::string& T, std::string_view Add) {
    int f = 0, l = 0;
    trimmed(Add, f, l);
    if (f == 0) return false;
    const int start = last0(T) + 1;
    const int room = len(T) - start + 1;
    if (room < l - f + 1) return true;
    // The addition is written with its leading blanks: it must fit whole.
    if (room < l) return true;
    std::fill(T.begin() + (start - 1), T.end(), ' ');
    T.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(l), Add.substr(0, static_cast<std::size_t>(l)));
    return false;
}

// Writes the dot and the extension inside Name's existing length; the test needs room for n + 1 +
// e characters. Example: "data      " (10) with "txt" becomes "data.txt  " and returns 9, one past
// the extension. Returns 0 after a report on unit 6.
int AddExtensionL(std::string& Name, std::string_view Ext) {
    const int n = last0(Name), e = last0(Ext);
    if (n + e < len(Name)) {
        Name[static_cast<std::size_t>(n)] = '.';
        Name.replace(static_cast<std::size_t>(n + 1), static_cast<std::size_t>(e), Ext.substr(0, static_cast<std::size_t>(e)));
        return n + e + 2;
    }
    core::error_line(6, "ERROR(110212.1501) in Fun. \"AddExtensionL\":");
    core::write_line(6, "   Name dimension too short.");
    core::write(6, "(a,i6)", "        Name   Dimension:", len(Name));
    core::write(6, "(a,i6)", "        Name      Length:  ", n);
    core::write(6, "(a,i6)", "        Extension Length:  ", e);
    core::write_list(6);
    return 0;
}

// True means the extension did not fit.
bool AddExtensionFun(std::string& Name, std::string_view Ext) { return AddExtensionL(Name, Ext) <= 0; }

// Same as AddExtensionL, but the result goes into NameO, whose current length is the limit; Name
// is put into NameO by assign before the dot is written.
int AddExtensionL2(std::string_view Name, std::string_view Ext, std::string& NameO) {
    const int n = last0(Name), e = last0(Ext);
    if (n + e < len(NameO)) {
        assign(NameO, Name);
        NameO[static_cast<std::size_t>(n)] = '.';
        NameO.replace(static_cast<std::size_t>(n + 1), static_cast<std::size_t>(e), Ext.substr(0, static_cast<std::size_t>(e)));
        return n + e + 2;
    }
    core::write_list(6, "ERROR(110212.1502) in Fun. \"AddExtensionL2\":");
    core::write_list(6, "   NameO dimension too short.");
    core::write_list(6, "        NameO Dimension: ", len(NameO));
    core::write_list(6, "        Name      Length:", n);
    core::write_list(6, "        Extension Length:", e);
    core::write_list(6);
    return 0;
}

// A dot in a folder of the path is no extension: taking it would cut the file's own name off.
void FindExtensionPoint(std::string_view Name, int& P, int& Last) {
    // Only the part up to the last non-blank character is searched for the dot.
    Last = last0(Name);
    const std::size_t dot = core::extension_dot(Name.substr(0, static_cast<std::size_t>(Last)));
    // P is the dot's 1-based position, or 0 when there is no extension.
    P = dot == std::string_view::npos ? 0 : static_cast<int>(dot) + 1;
}

void RemoveExtension(std::string& Name) {
    int p = 0, n = 0;
    FindExtensionPoint(Name, p, n);
    // Blanks run from the dot to the last non-blank character, keeping Name's length: "a.txt  "
    // becomes "a      ".
    if (p > 0) std::fill(Name.begin() + (p - 1), Name.begin() + n, ' ');
}

bool ReplaceExtensionFun(std::string& Name, std::string_view Ext) {
    RemoveExtension(Name);
    // A blank Ext only removes the extension and returns false, which means success.
    if (is_blank0(Ext)) return false;
    return AddExtensionL(Name, Ext) <= 0;
}

}  // namespace zeview::strings
