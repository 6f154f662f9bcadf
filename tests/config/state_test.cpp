// The reset of the configuration records: control data set, autopilot data, the links to
// the input modules still to come and both geometry records as a run starts with them, before any file
// is read (not the defaults DEFINP and DEFAPLT give a data set).
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "setup/validate.hpp"

namespace zeview::config {
namespace {

TEST(ConfigState, ResetClearsTheDataSetsTheLinksAndTheGeometry) {
    const int word = 3;
    DEFINP(control_data());
    DEFAPLT(9.81F, 1025.0F, 100.0F, 1.0F);
    input_module_links().nblocks_2ndship = &word;
    StructuredGeometry& sg = structured_geometry();
    sg.NCOMP0 = 2;
    sg.NGEOCMT = 1;
    sg.GEOCMT[0] = "hull";
    sg.XYZ[0](1, 1, 1) = 5.0F;
    UnstructuredGeometry& ug = unstructured_geometry();
    ug.NFENODE = 4;
    ug.XYZFE[0] = {1.0F, 2.0F, 3.0F};
    ASSERT_EQ(control_data().CALTYP, 1);
    ASSERT_EQ(aplt_data().NFILTTHRUST, 100);

    reset_state();

    const CONTROL_DATA& c = control_data();
    EXPECT_TRUE(c.DESCR.empty());
    EXPECT_TRUE(c.FIRF0.empty());
    EXPECT_EQ(c.CALTYP, 0);
    EXPECT_EQ(c.MIXED, 0);
    EXPECT_EQ(c.NXFS, 0);
    EXPECT_EQ(c.XMIX, 0.0F);
    EXPECT_EQ(c.DTH, 0.0F);
    const APLT_DATA& a = aplt_data();
    EXPECT_EQ(a.ITHRUST[0], 0);
    EXPECT_EQ(a.NFILTTHRUST, 0);
    EXPECT_EQ(a.THRUSTP, 0.0F);
    EXPECT_EQ(a.PROP_DYN_TM, 0.0F);
    EXPECT_EQ(a.drct_prop[0][0], (std::array<float, 3>{}));
    EXPECT_EQ(input_module_links().nblocks_2ndship, nullptr);
    const StructuredGeometry& s = structured_geometry();
    EXPECT_EQ(s.NCOMP0, 0);
    EXPECT_EQ(s.NGEOCMT, 0);
    EXPECT_EQ(s.capacity(), MAXCMP);
    ASSERT_EQ(s.GEOCMT.size(), static_cast<std::size_t>(MAXGEOCMT));
    EXPECT_TRUE(s.GEOCMT[0].empty());
    EXPECT_EQ(s.XYZ[0](1, 1, 1), 0.0F);
    const UnstructuredGeometry& u = unstructured_geometry();
    EXPECT_EQ(u.NFENODE, 0);
    ASSERT_EQ(u.XYZFE.size(), static_cast<std::size_t>(MAXFEG));
    EXPECT_EQ(u.XYZFE[0], (Point3{}));
}

}  // namespace
}  // namespace zeview::config
