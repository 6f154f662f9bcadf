// volume.cpp: the main of the stand-alone volume program (the math library's VOLUME).
#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"

int main() {
    try {
        zeview::math::VOLUME();
    } catch (...) {
        return zeview::core::exit_code_of_stop();
    }
    zeview::core::flush_all();
    return 0;
}
