// stop_probe.cpp: a program that ends through a stop of the strings library, chosen by its
// first argument, the way zeview's main program ends a run.
#include <string>

#include "core/files.hpp"
#include "lib/strings/strings.hpp"

int main(int argc, char** argv) {
    namespace s = zeview::strings;
    const std::string what = argc > 1 ? argv[1] : "";
    try {
        const int both[] = {6, 6};
        if (what == "HitErrStop") s::HitErrStop(6, "110126.1748", "F.ReadGridStructV:<>Lg1.AND.<>Lg2");
        if (what == "HitErrStopN0") s::HitErrStopN({}, "110126.1748", "Rtn", "Msg");
        if (what == "HitErrStopN2") s::HitErrStopN(both, "110126.1748", "Rtn", "Msg");
        if (what == "SpcL") {
            bool b = false;
            s::SpcL(3, true, b);
        }
        if (what == "CAT_C0") {
            std::string w1 = "abcdefgh  ";
            int l = 0;
            s::CAT_C0(w1, "abc", l);
        }
        return 0;
    } catch (...) {
        return zeview::core::exit_code_of_stop();
    }
}
