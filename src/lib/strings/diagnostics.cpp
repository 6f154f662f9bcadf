// diagnostics.cpp: the counted message writers (one numbered line per unit of a list) and
// the conditional text writers that return their flag.
#include <algorithm>
#include <initializer_list>
#include <limits>

#include "core/error_box.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Guarded counter: nothing without units; a negative counter stays and drops the count.
void guarded(std::string_view head, std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
             int NAfter, std::string_view Text) {
    core::WriteNumberedN(head, Stamp, Units, Counter, true, NBefore, NAfter, &Text);
}

// Always rule: the counter goes up on entry, units or not.
void always(std::string_view head, std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
            int NAfter, const std::string_view* Text) {
    core::WriteNumberedN(head, Stamp, Units, Counter, false, NBefore, NAfter, Text);
}

}  // namespace

// Goes straight to the core writer, without the note_failure call that the other error forms make.
void WriteProgErrorN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                     std::string_view Text) {
    core::WriteProgErrorN(Stamp, Units, Counter, NBefore, NAfter, Text);
}
void WriteErrorN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                 std::string_view Text) {
    // The failure is noted before writing, so it is recorded even when Units is empty. Errors with
    // text use the guarded rule, while warnings and comments below use the always rule.
    core::note_failure();
    guarded("ERROR(", Stamp, Units, Counter, NBefore, NAfter, Text);
}
void WriteWarningN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                   std::string_view Text) {
    always("WARNING(", Stamp, Units, Counter, NBefore, NAfter, &Text);
}
void WriteCommentN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                   std::string_view Text) {
    always("COMMENT(", Stamp, Units, Counter, NBefore, NAfter, &Text);
}
// The count-only forms pass a null text, so only the numbered line is written. Errors and program
// errors note a failure, and warnings do not.
void WriteErrorCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter) {
    core::note_failure();
    always("ERROR(", Stamp, Units, Counter, NBefore, NAfter, nullptr);
}
void WriteWarningCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
                        int NAfter) {
    always("WARNING(", Stamp, Units, Counter, NBefore, NAfter, nullptr);
}
void WriteProgErrorCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
                          int NAfter) {
    core::note_failure();
    always("PROGRAM ERROR(", Stamp, Units, Counter, NBefore, NAfter, nullptr);
}
// The message goes to the console unit 6 only.
void WriteProgError6(std::string_view Stamp, int& Counter, int NBefore, int NAfter, std::string_view Text) {
    const int console[] = {6};
    WriteProgErrorN(Stamp, console, Counter, NBefore, NAfter, Text);
}

namespace {
// The record of the conditional writers: indentation, then each text from its position 1
// to its last non-blank; an empty line when the first text is blank.
bool write_texts(bool Flag, std::span<const int> Units, int Indent, std::initializer_list<std::string_view> texts,
                 int NBefore, int NAfter) {
    // A blank first text leaves the record empty, so every unit gets an empty line between its
    // NBefore and NAfter blank lines. Indent is clamped to 0 to 512. The texts are joined with no
    // separator, each cut after its last non-blank. For example, Indent 2 with "ab  " and "cd"
    // gives "  abcd".
    std::string record;
    if (!is_blank0(*texts.begin())) {
        record.assign(static_cast<std::size_t>(std::clamp(Indent, 0, 512)), ' ');
        for (const std::string_view t : texts) record += t.substr(0, static_cast<std::size_t>(last0(t)));
    }
    for (const int u : Units) {
        empty_lines(u, NBefore);
        core::write_line(u, record);
        empty_lines(u, NAfter);
    }
    return Flag;
}
}  // namespace

bool WriteTxtIfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text, int NBefore,
                 int NAfter) {
    // A false Flag writes nothing and returns false, and a true Flag is returned unchanged after
    // writing.
    if (!Flag) return false;
    return write_texts(Flag, Units, Indent, {Text}, NBefore, NAfter);
}

bool WriteTxt2IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, int NBefore, int NAfter) {
    if (!Flag) return false;
    // A blank Text2 is dropped, leaving the one-text form.
    if (is_blank0(Text2)) return WriteTxtIfN(Flag, Units, Indent, Text1, NBefore, NAfter);
    return write_texts(Flag, Units, Indent, {Text1, Text2}, NBefore, NAfter);
}

bool WriteTxt3IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, std::string_view Text3, int NBefore, int NAfter) {
    if (!Flag) return false;
    // Empty Units returns true without writing.
    if (Units.empty()) return Flag;
    // Blank texts are dropped one at a time, with the rest shifting left. For example, blank Text1
    // and Text3 reduce to WriteTxtIfN with Text2. When all three are blank, the result is one
    // empty line.
    if (is_blank0(Text1)) return WriteTxt2IfN(Flag, Units, Indent, Text2, Text3, NBefore, NAfter);
    if (is_blank0(Text2)) return WriteTxt2IfN(Flag, Units, Indent, Text1, Text3, NBefore, NAfter);
    if (is_blank0(Text3)) return WriteTxt2IfN(Flag, Units, Indent, Text1, Text2, NBefore, NAfter);
    return write_texts(Flag, Units, Indent, {Text1, Text2, Text3}, NBefore, NAfter);
}

bool WriteTxt4IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, std::string_view Text3, std::string_view Text4, int NBefore,
                  int NAfter) {
    if (!Flag) return false;
    if (Units.empty()) return Flag;
    // The four-text form is reduced the same way, one blank text at a time down to the three-text
    // form.
    if (is_blank0(Text1)) return WriteTxt3IfN(Flag, Units, Indent, Text2, Text3, Text4, NBefore, NAfter);
    if (is_blank0(Text2)) return WriteTxt3IfN(Flag, Units, Indent, Text1, Text3, Text4, NBefore, NAfter);
    if (is_blank0(Text3)) return WriteTxt3IfN(Flag, Units, Indent, Text1, Text2, Text4, NBefore, NAfter);
    if (is_blank0(Text4)) return WriteTxt3IfN(Flag, Units, Indent, Text1, Text2, Text3, NBefore, NAfter);
    return write_texts(Flag, Units, Indent, {Text1, Text2, Text3, Text4}, NBefore, NAfter);
}

}  // namespace zeview::strings
