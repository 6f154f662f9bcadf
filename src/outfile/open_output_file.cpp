// open_output_file.cpp: the opening of a primary output file (a given name as it stands,
// then with ".out", ".out.XML" and ".XML"), the root of its name and the label of the file.
// The prompt and what follows a read are the shell's.
#include <algorithm>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

bool KivoName(std::string_view name) {
    const std::string_view w = name.substr(0, 4);
    return w == "KIVO" || w == "kivo" || w == "TEXT" || w == "text";
}

bool OpenPrimaryFile(int unit, std::string_view name, std::string& opened) {
    const std::string base(name.substr(0, static_cast<std::size_t>(core::LASTNB(name))));
    for (const char* suffix : {"", ".out", ".out.XML", ".XML"}) {
        opened = base + suffix;
        if (core::open(unit, core::OpenRequest{.file = opened,
                                            .status = core::FileStatus::Old,
                                            .action = core::FileAction::Read}) == core::IO_OK) {
            return true;
        }
    }
    core::write(6, msg::ERR_OPEN, msg::ERR_OPEN_TEXT, base);
    return false;
}

int OutputRootLength(std::string_view name) {
    const std::size_t p = core::extension_dot(name);
    if (p == std::string_view::npos || p < 1) return static_cast<int>(name.size());
    int root = static_cast<int>(p);  // 1-based position p+1, root p
    if (name.substr(p, 4) == ".XML") {
        const std::size_t q = core::extension_dot(name.substr(0, p));
        if (q != std::string_view::npos && q >= 1) root = static_cast<int>(q);
    }
    return root;
}

std::string FileLabel(const OutputHeader& h) {
    const std::string prefix = h.kivo_input ? "KIVO file " : h.file_version < 0 ? "KVIR file " : "ZEMA file ";
    // A name longer than 50 characters loses its left end, so that the label still names the
    // file itself rather than the first folders of its path.
    const std::string name(core::significant(h.file_name));
    std::string label = prefix + (name.size() <= 50 ? name : "..." + name.substr(name.size() - 47));
    label.resize(60, ' ');
    return label;
}

}  // namespace zeview::outfile
