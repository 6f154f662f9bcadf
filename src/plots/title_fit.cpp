// title_fit.cpp: file labels in plot titles shortened to the window, so that a long path
// never pushes the file's own name or the ensemble mark off its edges.
#include <string>

#include "graphics/grafks.hpp"
#include "graphics/kg3d.hpp"
#include "plots/top.hpp"

namespace zeview::plots {

std::string FitFileLabel(std::string_view label, std::string_view mark, float room,
                         const std::function<float(std::string_view)>& width) {
    std::string text = std::string(label) + std::string(mark);
    if (width(text) <= room) return text;
    // The path begins at its first "/", or behind the "..." of a label already shortened
    // from the left; the file's own name after its last "/".
    const std::size_t slash = label.find('/');
    const std::size_t name = label.rfind('/');
    if (slash == std::string_view::npos) return text;
    const std::size_t dots = label.find("...");
    const bool cut = dots != std::string_view::npos && dots < slash;
    const std::string head(label.substr(0, cut ? dots : slash));
    const std::size_t path = cut ? dots + 3 : slash;
    const std::string tail = std::string(label.substr(name)) + std::string(mark);
    for (std::size_t from = path; from <= name; ++from) {
        text = head + "..." + std::string(label.substr(from, name - from)) + tail;
        if (width(text) <= room) return text;
    }
    return "..." + tail;
}

namespace {
// Titles keep a little off the window's edges.
constexpr float kRoomShare = 0.96F;
}  // namespace

std::string FitPageLabel(std::string_view label, std::string_view mark, float x, float height) {
    return FitFileLabel(label, mark, kRoomShare * graphics::dgPageTextRoom(x),
                        [height](std::string_view t) { return graphics::dgPageTextWidth(t, height); });
}

std::string FitHeadingLabel(std::string_view label) {
    return FitPageLabel(label, "", graphics::dgHeadingCentre(), graphics::dgHeadingHeight(1.0F));
}

std::string FitScreenLabel(std::string_view label, std::string_view mark) {
    return FitFileLabel(label, mark, kRoomShare, [](std::string_view t) { return graphics::kg3dScreenTextWidth(t); });
}

}  // namespace zeview::plots
