/*
 * Writes a default generated output file and reads it back by its root name, expecting status 0.
 */
#include "outfile/reader_fixture.hpp"

namespace zeview::testing {

TEST(ReaderSmoke, GeneratedFileIsRead) {
    fresh_state();
    TempDir dir;
    OutSpec spec;
    write_output_file(dir.file("run.out"), spec);
    const ReadResult r = read_file(dir.file("run"));
    // Printed so the reader's console messages appear in the test log.
    std::printf("%s", r.out.c_str());
    EXPECT_EQ(r.status, 0);
}

}  // namespace zeview::testing
