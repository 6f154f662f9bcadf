// menu_items.hpp: the items the application's menu builders put into a button row of the
// menu being defined (texts exactly as given, blanks included), and the trace line of a
// builder.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "menu_items.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <span>
#include <string>
#include <string_view>

namespace zeview::plots::menu_items {

// Item attribute 9 (greyed, clicks ignored) on the last item when `off`, with its value.
void grey(bool off, int value = 1);
int label(std::string_view text, bool off = false, int grey_value = 1);
// A push button; frame style 2 or 3 when given.
int button(std::string_view text, int frame = 0, bool off = false);
// A check item in front of its own label, after a small gap; both greyed (with the value
// given) when `off`. The number of the check item.
int check(bool on, std::string_view text, bool off = false, int grey_value = 1);
int int_field(int value, bool off = false);
// A real field of `width` characters (0: the graphics layer's default width).
int real_field(float value, int width = 5, bool off = false);
int arrows(bool off = false);
void tab(int column);
void gap_pixels(int n);
void gap_chars(int n);
// "(x,y,z)" of a point (28 characters) or "(a0,a1,a2,a3)" of four values (37), each value
// written into 8 characters (values within 1.0E-8 of zero as zero).
std::string value_label(std::span<const float> v);
// Mode 0 builds a menu only while it is open (an id whose window is gone is forgotten);
// mode 1 always. False when nothing is to be built.
bool to_build(int& id, int mode);
// The end of a sub-menu: a separator, the "Select"/"Cancel" buttons, a choice that confirms
// with a second click, closing at the click, the resize option given; the menu starts.
void select_cancel_tail(int resize);
// The quantities available for the use code (1 plots, 5 load distribution) into the shared
// quantity list of MenuIds, in increasing index, with the position of `selected` (0 when
// it is not among them).
void list_available(int code, int selected);
// "Name" and the mode on the trace unit when the flow is traced.
void trace(std::string_view name, int mode);

}  // namespace zeview::plots::menu_items
