// middle_names.cpp: a middle name put in front of a file name's extension, in place
// ('run.out' and "b2" give 'run_b2.out'); a text too short for the longer name is a failure.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// i1, i2: the "_" and the middle name's last character once the "_" is written.
bool add_middle(std::string_view routine, std::string_view stamp_zero, std::string_view stamp_short,
                std::string_view Middle, std::string& String, int& i1, int& i2) {
    // Zeroed first so that an early failure reports no limits.
    i1 = i2 = 0;
    const int L = len(String);
    const auto head = [&](std::string_view stamp) {
        empty_lines(6, 2);
        core::error_line(6, ">>> Error(" + std::string(stamp) + ") in Fun. \"" + std::string(routine) + "\"");
        empty_lines(6, 1);
    };
    // Every message in this routine goes to unit 6.
    if (L < 1) {
        head(stamp_zero);
        core::write_line(6, " *** String passed has zero length ***");
        empty_lines(6, 2);
        return true;
    }
    const int last = last0(String);
    const std::string entry = String.substr(0, static_cast<std::size_t>(last));
    // Without a dot the "_" goes just past the last non-blank. The search stops at position 2, so
    // a leading dot as in ".cfg" is not taken as an extension.
    int dot = last + 1;
    for (int k = last; k >= 2; --k)
        if (String[static_cast<std::size_t>(k - 1)] == '.') {
            dot = k;
            break;
        }
    // The extension, dot included, is copied out before the dot is overwritten by "_".
    const std::string ext = dot <= last ? String.substr(static_cast<std::size_t>(dot - 1), static_cast<std::size_t>(last - dot + 1)) : "";
    const std::string_view mid = Middle.substr(0, static_cast<std::size_t>(last0(Middle)));
    const auto too_short = [&](int k) {
        head(stamp_short);
        core::write_line(6, " *** String passed \"" + entry + "\" too short ***");
        empty_lines(6, 1);
        core::write(6, "(a,i4)", "     String length:", L);
        empty_lines(6, 1);
        core::write_line(6, "     Middle Name               : \"" + std::string(mid) + "\"");
        core::write_line(6, "     The process was stopped at: \"" + String.substr(0, static_cast<std::size_t>(k - 1)) + "\"");
        empty_lines(6, 2);
        return true;
    };
    // No room even for the "_"; the text is left unchanged.
    if (dot > L) return too_short(dot);
    String[static_cast<std::size_t>(dot - 1)] = '_';
    i1 = dot;
    i2 = dot + len(mid);
    int k = dot + 1;
    // For example, 'run.out' with "b2" gives dot=4, i2=6 and the text 'run_b2.out', which needs a
    // length of at least 10. A shortage found here leaves the text partly rewritten.
    for (const char ch : mid) {
        if (k > L) return too_short(k);
        String[static_cast<std::size_t>(k++ - 1)] = ch;
    }
    for (const char ch : ext) {
        // Copying stops at the first blank in the extension.
        if (ch == ' ') break;
        if (k > L) return too_short(k);
        String[static_cast<std::size_t>(k++ - 1)] = ch;
    }
    return false;
}

}  // namespace

bool AddMiddleNameFun(std::string_view Middle, std::string& String) {
    int i1 = 0, i2 = 0;
    return add_middle("AddMiddleNameFun", "030809:1205", "030809:1210", Middle, String, i1, i2);
}

// The same edit, but a failure ends the run instead of being returned.
void AddMiddleName(std::string_view Middle, std::string& String) {
    if (AddMiddleNameFun(Middle, String)) stop_library_run();
}

bool AddMiddleNameLimits(std::string& String, std::string_view Middle, int& i1, int& i2) {
    return add_middle("AddMiddleNameLimits", "100628:2205", "100628:2206", Middle, String, i1, i2);
}

}  // namespace zeview::strings
