// The script executor on a loaded generated output file: the input is a script whose lines
// run as they stand, except a line that begins with a control byte (1 to 31), which becomes
// a command line drawn from the executor's own command words: the control byte and the
// next bytes choose the word and up to twelve arguments among boundary and hostile values
// (huge, negative, NaN, empty, 300-character words, names climbing out with "../"; never
// a device). The program runs without a display; files the commands write stay in a folder
// three levels below the private directory, which is as far as the names may climb.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loaded_run.hpp"

namespace {


// Arguments of a generated line.
const std::vector<std::string>& argument_values() {
    static const std::vector<std::string> v{
        "0", "1", "2", "3", "6", "-1", "-2147483648", "2147483647", "4294967296", "3e9", "1000000001", "1e9", "-1e9", "1e30", "-1e30",
        "3.4e38", "1e-30", "NaN", "nan", "inf", "-inf", "0.5", "-0.5", "32767", "32768", "100000", "360", "-360", "90",
        "MOT", "VEL", "ACC", "VBM", "VSF", "ETA", "POINT_MOT", "ALL", "MEAN", "MAX", "MIN", "1/3RD", "SIG_CI", "NORMAL",
        "ON", "OFF", "YES", "NO", "COMMA", "STEP", "\" \"", "\"\"", "''", "\"a b\"", std::string(300, 'W'),
        "sub/", ".", "../x.txt", "../../y.txt", "../../../z.txt", "./../t.txt", "out.txt", "out.txt:APPEND", "out.bin:UNFORM",
        "out.png", "run.out", "run", "$X", "${X}", "{", "}", "=", "|", ",", ":", "*", "?", "-", "+"};
    return v;
}

// A command line from `bytes` (the control byte first): a command word, then arguments.
std::string generated_line(std::string_view bytes) {
    static const std::vector<std::string_view> words = zeview::shell::ScriptCommandWords();
    const std::vector<std::string>& values = argument_values();
    const auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0U; };
    std::string line(words[(byte(0) * 256U + byte(1)) % words.size()]);
    const std::size_t nargs = byte(2) % 13U;
    for (std::size_t k = 0; k < nargs; ++k) line += " " + values[byte(3 + k) % values.size()];
    return line;
}

// The script the input becomes.
std::string script_of(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string out;
    std::size_t at = 0;
    int lines = 0;
    while (at < in.size() && lines < 200) {
        std::size_t end = in.find('\n', at);
        if (end == std::string_view::npos) end = in.size();
        const std::string_view line = in.substr(at, end - at);
        const bool control = !line.empty() && static_cast<unsigned char>(line[0]) >= 1 && static_cast<unsigned char>(line[0]) < 32 &&
                             line[0] != '\t' && line[0] != '\r';
        out += control ? generated_line(line) : std::string(line);
        out += '\n';
        at = end + 1;
        ++lines;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zeview;
    fuzz::run_on_loaded_file([&](const std::filesystem::path& here) {
        int status = 0;
        std::ofstream(here / "fz.scpt", std::ios::binary | std::ios::trunc) << script_of(data, size);
        shell::OpenScriptFile("fz", status);
    });
    return 0;
}
