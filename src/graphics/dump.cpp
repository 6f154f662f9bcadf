// dump.cpp: image dumps of the plot window: GKSDUMP with its file names, the PNG writer,
// the GIF/BMP converter started without a shell, and the script control of the dump modes.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "core/failures.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/text.hpp"
#include "core/whole_file.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

constexpr std::size_t kNameLength = 60;
constexpr int kMaxDumpNumber = 9999;

bool exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec);
}

// Option of a pending name from its extension (the text from its last "."), or `option`.
int option_of_name(const std::string& name, int option) {
    const std::size_t dot = core::extension_dot(name);
    if (dot == std::string::npos) return option;
    const std::string_view ext = std::string_view(name).substr(dot);
    const auto starts = [&](std::string_view a, std::string_view b) {
        return ext.substr(0, a.size()) == a || ext.substr(0, b.size()) == b;
    };
    if (starts(".gif", ".GIF")) return 1;
    if (starts(".bmp", ".BMP")) return 3;
    if (starts(".png", ".PNG")) return 5;
    return option;
}

// Runs a converter with its argument vector; false with a message when it could not run,
// failed or made no file (an empty one included) at `made`. `result` names the image in
// the messages.
bool run_converter(const std::vector<std::string>& argv, const std::string& result, const std::string& made) {
    int status = 0;
    core::SYSCMD(argv, status);
    const std::string tail = result.empty() ? std::string() : " - " + result + " not written";
    if (status == 127) {
        core::write(6, msg::ERR_CONVERTER_NOT_RUN, argv[0], tail);
        return false;
    }
    if (status != 0) {
        core::write(6, msg::ERR_CONVERTER_STATUS, argv[0], status, tail);
        return false;
    }
    std::error_code ec;
    if (!made.empty() && !(std::filesystem::file_size(made, ec) > 0 && !ec)) {
        core::write(6, msg::ERR_CONVERTER_NO_FILE, argv[0], tail);
        return false;
    }
    return true;
}

// An image goes over a regular file only once it is whole (a failed write, a full disc or a
// size limit, leaves the user's earlier image as it was); devices are written directly.
struct ImageTarget {
    core::WholeFile whole;
    std::FILE* file = nullptr;
};

bool open_image_target(const std::string& name, ImageTarget& t) {
    if (!core::make_whole_file(name, t.whole)) return false;
    t.file = std::fopen(t.whole.path.c_str(), "wb");
    if (t.file == nullptr) {
        const int why = errno;
        core::drop_whole_file(t.whole);
        errno = why;
    }
    return t.file != nullptr;
}

// Closes the target and puts a sibling in place; an empty text when all went well.
std::string close_image_target(ImageTarget& t, bool written) {
    const bool closed = std::fclose(t.file) == 0;
    std::string why = closed ? std::string() : std::string("the file could not be closed");
    if (!t.whole.sibling()) return why;
    if (!written || !closed) {
        core::drop_whole_file(t.whole);
    } else if (!core::place_whole_file(t.whole)) {
        why = std::strerror(errno);
    }
    return why;
}

// NAME written by WRITE(file), which answers an empty text or why it failed; the file takes
// the name only when all went well. An empty text, or why not.
template <class Write>
std::string write_image(const std::string& name, const Write& write) {
    const bool existed = exists(name);
    ImageTarget target;
    if (!open_image_target(name, target)) return std::strerror(errno);
    const std::string why = write(target.file);
    const bool direct = !target.whole.sibling();
    const std::string closing = close_image_target(target, why.empty());
    if (why.empty() && closing.empty()) {
        core::note_output_open(name, !existed);
        return {};
    }
    if (direct) {
        core::note_output_open(name, !existed);
        core::discard_created(name);
    }
    return why.empty() ? closing : why;
}

// The bytes of FROM written to TO; an empty text, or why not.
std::string copy_into(const std::string& from, std::FILE* to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (in == nullptr) return std::strerror(errno);
    char buf[1 << 16];
    bool ok = true;
    for (std::size_t n; ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) ok = std::fwrite(buf, 1, n, to) == n;
    ok = ok && std::ferror(in) == 0;
    std::fclose(in);
    return ok ? std::string() : std::string("the converter's image could not be copied");
}

}  // namespace

int CWRITEPNG(int width, int height, int components, std::span<const unsigned char> pixels,
              std::span<const int> name_codes) {
    const std::string name = glgksCodesToText(name_codes, name_codes.empty() ? 0 : std::max(name_codes[0], 0));
    const auto fail = [&](const std::string& why) {
        core::write(6, msg::ERR_PNG, name, why);
        return 1;
    };
    if (components != 3 || width <= 0 || height <= 0) return fail("no picture to write");
    const std::size_t row = static_cast<std::size_t>(width) * 3U;
    if (pixels.size() < row * static_cast<std::size_t>(height)) return fail("too few pixels");
    if (!core::writable_output(name)) return fail("not a file to write");
    const std::string why = write_image(name, [&](std::FILE* file) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB;
        // The rows come bottom first: a negative stride has them stored top first.
        const int ok = png_image_write_to_stdio(&image, file, 0, pixels.data(), -static_cast<png_int_32>(row), nullptr);
        const std::string failed = ok != 0 ? std::string() : std::string(image.message);
        png_image_free(&image);
        return failed;
    });
    return why.empty() ? 0 : fail(why);
}

namespace {

// The dump itself; false after its message.
bool dump_window(int option) {
    if (option == -1) option = 6;
    if (option < -1 || option > 6) {
        core::write(6, msg::LOGIC_DUMP_OPTION, option);
        return false;
    }
    if (option == 0) {
        core::write_line(6, "GKSDUMP : calling GIFDUMP");
        return run_converter({"gifdump", "GLGKS"}, "", "");
    }

    GksDumpState& ds = dump_state();
    std::string name;
    if (ds.pending_name.empty()) {
        static const char* const kFixed[] = {"", "gl.gif", "", "gl.bmp", "", "gl.png", ""};
        static const char* const kExt[] = {"", "", ".gif", "", ".bmp", "", ".png"};
        if (option % 2 == 1) {
            name = kFixed[option];
        } else {
            const std::string ext = kExt[option];
            for (int k = 1; k <= kMaxDumpNumber && name.empty(); ++k) {
                const std::string candidate = core::fmt("('dump',i4.4,a)", k, ext);
                if (!exists(candidate)) name = candidate;
            }
            if (name.empty()) {
                core::write(6, msg::ERR_DUMP_NO_NAME, ext);
                return false;
            }
        }
    } else {
        name = ds.pending_name;
        ds.pending_name.clear();
        // The name is held in its length: a longer one is refused, never cut into another.
        if (!core::name_fits(name, static_cast<int>(kNameLength), "Image file name")) return false;
        option = option_of_name(name, option);
    }

    GksWindowState& ws = window_state();
    Backend& b = backend();
    // An image of the dump modes has the size asked, or none: never the smaller window's.
    if ((ws.dump_only || ws.dump_pending) && (ws.width < ws.asked_width || ws.height < ws.asked_height)) {
        // Past the GL's limit its largest frame; else no frame could be made (no memory, or
        // an old GL) and the window is the largest.
        int most_w = 0, most_h = 0;
        b.max_frame_size(most_w, most_h);
        if (most_w <= 0 || most_h <= 0 || (ws.asked_width <= most_w && ws.asked_height <= most_h)) {
            most_w = ws.window_width;
            most_h = ws.window_height;
        }
        core::write(6, msg::ERR_DUMP_SIZE, name, ws.asked_width, ws.asked_height, most_w, most_h);
        return false;
    }
    b.set_window(ws.window_id);
    // The frame kept at its swap when there is one of this size, else the front buffer.
    // The buffer's size is counted in 64 bits: a large window cannot wrap it.
    std::vector<unsigned char> pixels;
    if (ds.frame_width == ws.width && ds.frame_height == ws.height && !ds.frame.empty()) {
        pixels.swap(ds.frame);
        ds.frame_width = ds.frame_height = 0;
    } else if (!b.read_pixels(ws.width, ws.height, ws.double_buffer, pixels)) {
        core::write(6, msg::ERR_DUMP_MEMORY, 1);
        return false;
    }
    const bool png = option == 5 || option == 6;
    if (png) {
        core::write_line(6, "DumpWindow - Writing PNG file " + name.substr(0, static_cast<std::size_t>(core::LASTNB(name))));
        return CWRITEPNG(ws.width, ws.height, 3, pixels, glgksTextToCodes(name)) == 0;
    }
    // The picture for the converter and the image it makes are private scratch files, gone
    // with their folders: the image takes its name only once the converter has ended well.
    const core::ScratchDir scratch, made;
    const std::string png_file = scratch.file("gl.png");
    if (scratch.path().empty() || CWRITEPNG(ws.width, ws.height, 3, pixels, glgksTextToCodes(png_file)) != 0) {
        core::write(6, msg::ERR_NOT_WRITTEN, name);
        return false;
    }
    core::write_line(6, "DumpWindow - ppm2gif gl.png " + name);
    if (!core::writable_output(name)) return false;
    // The image keeps its own name there: a converter may tell the format by its extension.
    std::string own = std::filesystem::path(name).filename().string();
    if (own.empty() || own == "." || own == "..") own = "image";
    const std::string image = made.file(own);
    if (made.path().empty() || !run_converter({"ppm2gif", png_file, image}, name, image)) return false;
    const std::string why = write_image(name, [&](std::FILE* file) { return copy_into(image, file); });
    if (!why.empty()) core::write(6, msg::ERR_IMAGE_NOT_PLACED, name, why);
    return why.empty();
}

}  // namespace

bool GKSDUMP(int option) {
    const bool ok = dump_window(option);
    if (!ok) core::note_failure();  // a script that asked for the image learns it is missing
    return ok;
}

bool GKSDUMPEntry(int option) { return GKSDUMP(option); }

void glgksSetDumpFile(std::string_view name) {
    // Kept whole without its trailing blanks (the dump refuses one past kNameLength); a blank
    // name is none.
    dump_state().pending_name = name.find_first_not_of(' ') == std::string_view::npos
                                    ? std::string()
                                    : std::string(name.substr(0, static_cast<std::size_t>(core::LASTNB(name))));
}

void glgksDumpName(std::span<const int> text) {
    const std::string t = glgksCodesToText(text, 256);
    const std::string_view s = t;
    const auto starts = [&](std::initializer_list<std::string_view> words) {
        for (std::string_view w : words) {
            if (s.substr(0, w.size()) == w) return true;
        }
        return false;
    };
    GksWindowState& ws = window_state();
    if (starts({"on ", "On ", "ON "})) {
        ws.dump_only = true;
        dump_state().pending_name.clear();
    } else if (starts({"off ", "Off ", "OFF "})) {
        ws.dump_only = false;
    } else {
        ws.dump_pending = true;
        glgksSetDumpFile(s);
    }
    // The plot drawn next is the one dumped: at the size asked from its first frame.
    glgksChooseFrame();
}

void glgksDumpNameEntry(std::string_view text) { glgksDumpName(glgksTextToCodes(text)); }

}  // namespace zeview::graphics
